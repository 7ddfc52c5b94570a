#pragma once

/// The status of a reply: success or an error code. Beside each code stands the key of the text that players see.
namespace status {

constexpr int kOk = 1;
constexpr int kUnknown = 0;  // ERROR

// Any request.
constexpr int kMissingParameter = -1;  // ERROR_PARM_NULL
constexpr int kOther = -2;             // ERROR_OTHER
constexpr int kBadParameter5 = -5;     // ERROR_PARM5
constexpr int kBadParameter6 = -6;     // ERROR_PARM6

// The login pair.
constexpr int kLoginFailed = -1017;     // ERROR_LOGIN
constexpr int kSessionExpired = -1018;  // ERROR_RELOGIN
constexpr int kNotLoggedIn = -1019;     // ERROR_LOGIN_NULL

// Rooms and matching.
constexpr int kNoSuchRoom = -1001;      // ERROR_ROOM_NULL
constexpr int kRoomFull = -1002;        // ERROR_ROOM_FULL
constexpr int kRoomNotCreated = -1003;  // ERROR_ROOM_CREATE
constexpr int kRoomLocked = -1004;      // ERROR_ROOM_ISLOCK
constexpr int kSeatLocked = -1005;      // ERROR_SIT_ISLOCK
constexpr int kSeatTaken = -1006;       // ERROR_SIT_ISBUSY
constexpr int kRoomNotJoined = -1007;   // ERROR_ROOM_ADD
constexpr int kRoomNotLeft = -1008;     // ERROR_ROOM_LEAVE
constexpr int kSeatNotClosed = -1009;   // ERROR_SIT_SHUT
constexpr int kNoSuchSeat = -1010;      // ERROR_SIT_NULL
constexpr int kOutOfRoom = -1011;       // ERROR_OUT_ROOM
constexpr int kNoTicket = -1012;        // ERROR_NO_TICKET
constexpr int kNotSignedUp = -1013;     // ERROR_NO_SIGNED
constexpr int kNoVitality = -1014;      // ERROR_VIM_NULL
constexpr int kNobodyReady = -1015;     // ERROR_ISREADY_NULL
constexpr int kNotAllReady = -1016;     // ERROR_ISREADY_NOT
constexpr int kNoRoomNumber = -1020;    // ERROR_ROOMNUM_NULL
constexpr int kNoRooms = -1021;         // ERROR_ROOM_LISI_NULL

// The bag.
constexpr int kEmptyBagSlot = -3001;        // ERROR_OLDBAG_NULL
constexpr int kNoSuchItem = -3002;          // ERROR_ITEM_NULL
constexpr int kItemAtMaxLevel = -3003;      // ERROR_ITEM_LEVEL_MAX
constexpr int kBagFull = -3004;             // ERROR_BAG_MAX
constexpr int kTooFewItems = -3005;         // ERROR_BAG_NUM_NULL
constexpr int kItemExpired = -3006;         // ERROR_ITME_OUT_DATE
constexpr int kLevelTooLowForItem = -3007;  // ERROR_GIFTBAG_LEVEL

// Missions and friends.
constexpr int kNoSuchMission = -4002;           // ERROR_USERMISSIN_NULL
constexpr int kAlreadyFriend = -4003;           // ERROR_HAS_FRIEND
constexpr int kNoSuchFriend = -4004;            // ERROR_NULL_FRIEND
constexpr int kNoSuchUser = -4005;              // ERROR_NULL_USER
constexpr int kMissionAlreadyRewarded = -4006;  // ERROR_USERMISSIN_OVER
constexpr int kMissionNotComplete = -4007;      // ERROR_USERMISSIN_NOT
constexpr int kFriendOffline = -4016;           // FRIEND_IS_OFFLINE

// Money and the forge.
constexpr int kNotEnoughGold = -5001;           // ERROR_MONEY1_NOT_ENOUGH
constexpr int kNotEnoughDiamonds = -5002;       // ERROR_MONEY2_NOT_ENOUGH
constexpr int kNotAGem = -5003;                 // ERROR_NOT_DIAMAND
constexpr int kGemNotOwned = -5004;             // ERROR_DIAMEND_HAVE_NOT
constexpr int kNotEnoughGems = -5005;           // ERROR_DIAMEND_NOT_ENOUGH
constexpr int kCombineFailed = -5006;           // ERROR_DIAMEND_FAIED
constexpr int kThirdSocketClosed = -5007;       // ERROR_DIAMEND_THIRD
constexpr int kGemAtMaxLevel = -5008;           // ERROR_DIAMAND_MAX
constexpr int kNotALuckyCharm = -5009;          // ERROR_XINYUN_NOT
constexpr int kLuckyCharmNotOwned = -5010;      // ERROR_XINYUN_HAVE_NOT
constexpr int kThirdSocketAlreadyOpen = -5011;  // ERROR_DIAMEND_HAS_THIRD
constexpr int kSocketEmpty = -5012;             // ERROR_DIAMEND_SOLT_HAS_NO
constexpr int kTopUpNeeded = -5013;             // ERROR_MONEY2_NOT_ENOUGH_2
constexpr int kNoUpgradeCharm = -5608;          // ERROR_UPGRADE_FU_NULL

// Shop, draws, gift codes and mail.
constexpr int kWeeklyPayment = -6006;          // ERROR_WEEK_PAY
constexpr int kNoSuchShopItem = -6007;         // ERROR_SHOPITEM_NULL
constexpr int kNotEnoughGroupGoods = -6008;    // ERROR_GROUPGOOD_NOT
constexpr int kGroupSkillOwned = -6009;        // ERROR_GROUPSKILL_HAS
constexpr int kNoFreeDraw = -6010;             // ERROR_NO_LUCKFREE
constexpr int kAlreadyDrawn = -6011;           // ERROR_LUCK_YET
constexpr int kVitalityPurchaseLimit = -6012;  // ERROR_VIM_BUY
constexpr int kNoSuchActivity = -6013;         // ERROR_ACT_NULL
constexpr int kGiftCodeExpired = -6014;        // ERROR_CODE_GIFT_VDATE
constexpr int kGiftCodeOnlyOnce = -6015;       // ERROR_CODE_GIFT_ONCE
constexpr int kGiftCodeUsed = -6016;           // ERROR_CODE_GIFT_ISUSED
constexpr int kNoSuchGiftCode = -6017;         // ERROR_CODE_GIFT_NULL
constexpr int kNoSuchMail = -6018;             // ERROR_EMAIL_NULL
constexpr int kMailStatus2 = -6019;            // ERROR_EMAIL_STATAUS2
constexpr int kMailStatus3 = -6020;            // ERROR_EMAIL_STATAUS3

// Accounts and gifts.
constexpr int kAccountNameTaken = -9001;          // ERROR_UNAME_HAS
constexpr int kNicknameTaken = -9002;             // ERROR_NICKNAME_HAS
constexpr int kWrongPassword = -9003;             // ERROR_PWD
constexpr int kClientTooOld = -9004;              // ERROR_CLIENT_VERSION
constexpr int kAccountNameNotAllowed = -9005;     // ERROR_UNAME_NOT_ALLOW
constexpr int kNotVip = -9007;                    // ERROR_VIP_NOT_VIP
constexpr int kVipGiftAlreadyReceived = -9008;    // ERROR_VIP_RECEIVED_GIFT
constexpr int kPurchaseFailed = -9009;            // ERROR_AIP
constexpr int kPurchaseAlreadyCounted = -9010;    // ERROR_AIP_YET
constexpr int kLoginGiftAlreadyReceived = -9011;  // ERROR_LOGIN_GIFT_HAS
constexpr int kAlreadyReceived = -9012;           // ERROR_ALREADY_RECEIVED
constexpr int kLevelTooLowForGift = -9013;        // ERROR_GIFTBAG_LEVEL
constexpr int kAccountAlreadyBound = -9014;       // ERROR_ACCOUNT_IS

// Made by the game itself: the network.
constexpr int kNoNetwork = -10000;         // ERROR_NO_NETWOEK
constexpr int kTimeout = -10001;           // ERROR_CONNECTION_TIMEOUT
constexpr int kDisconnected = -11003;      // ERROR_YOU_DISCONNECTED
constexpr int kConnectionFailed = -11005;  // ERROR_CONNECTION_FAILED
constexpr int kHttpOtherStatus = -11019;   // ERROR_SERVER
constexpr int kHttpNotFound = -11404;      // ERROR_SERVER_404
constexpr int kHttpServerError = -11500;   // ERROR_SERVER_500

// Made by the game itself: refusals.
constexpr int kAccountCannotBeAdded = -11001;  // ERROR_ACCOUNT_CAN_NOT_BE_ADD
constexpr int kNeedSixCharacters = -11002;     // ERROR_INPUT_6LETTERS_OR_DIGITAL
constexpr int kReviveFailed = -11004;          // ERROR_RESURRECTION_FAILED
constexpr int kTutorialAborted = -11007;       // ERROR_FORCE_TO_EXIT_TUTORIALS
constexpr int kStoreUnreachable = -11008;      // ERROR_UNABLE_TO_CONNECT_APP_STORE
constexpr int kNeedThreeCharacters = -11009;   // ERROR_INPUT_3LETTER_OR_DIGITAL
constexpr int kCheckNickname = -11010;         // ERROR_CHECK_NICKNAME
constexpr int kNicknameHasSpaces = -11011;     // ERROR_NICKNAME_CAN_NOT_CONTAIN_SPACES
constexpr int kNotStarted = -11012;            // ERROR_NOT_START
constexpr int kEnterAddress = -11014;          // ERROR_ENTER_ADDRESS
constexpr int kPasswordsDiffer = -11016;       // ERROR_PASSWORD_TYPE_NOT_MATCH
constexpr int kPurchaseReceived = -11020;      // ERROR_IAP_RECIVISE

// Successes, which the screens show through the same table of texts.
constexpr int kGemsCombined = -5511;      // ERROR_DIAMEND_COMPOSE_SUCCESSFULLY
constexpr int kGemRemoved = -5601;        // ERROR_REMOVE_SUCCESSFULLY
constexpr int kSocketOpened = -5602;      // ERROR_SOCKETS_SUCCESSFULLY
constexpr int kGemSet = -5603;            // ERROR_INSET_SUCCESSFULLY
constexpr int kUpgraded = -5604;          // ERROR_UPGRADE_SUCCESSFULLY
constexpr int kItemUsed = -5605;          // ERROR_USE_SUCCESSFULLY
constexpr int kRecharged = -5606;         // ERROR_RECHARGE_SUCCESSFULLY
constexpr int kSold = -5607;              // ERROR_SOLD_SUCCESSFULLY
constexpr int kGiftsReceived = -11006;    // ERROR_RECEIVE_GIFTS_SUCCEED
constexpr int kBought = -11013;           // ERROR_BUY_ITEM_SUCCESSFULLY
constexpr int kEmailChanged = -11015;     // ERROR_CHANGE_EMAIL_SUCCEED
constexpr int kPasswordChanged = -11017;  // ERROR_CHANGE_PASSWORDS_SUCCEED
constexpr int kReceived = -11018;         // ERROR_RECEIVE_SUCCESS

/// Whether the player has to log in again.
constexpr bool isSessionError(int code) {
    return code == kLoginFailed || code == kSessionExpired || code == kNotLoggedIn;
}

}  // namespace status
