"""What the player reads for each status code."""

from baker import texts

texts(
    # Any request.
    ERROR=("Something went wrong. Please try again.", "出错了，请重试", "Đã xảy ra lỗi. Vui lòng thử lại."),
    ERROR_PARM_NULL=("The request was incomplete.", "请求信息不完整", "Yêu cầu chưa đầy đủ."),
    ERROR_OTHER=("That cannot be done right now.", "当前无法进行此操作", "Hiện không thể thực hiện."),
    ERROR_PARM5=("The request was not valid.", "请求无效", "Yêu cầu không hợp lệ."),
    ERROR_PARM6=("That value is not allowed.", "输入的数值有误", "Giá trị không hợp lệ."),
    # The network.
    ERROR_NO_NETWOEK=("The server cannot be reached.", "无法连接服务器", "Không thể kết nối máy chủ."),
    ERROR_CONNECTION_TIMEOUT=("The server took too long to answer.", "连接超时，请重试", "Máy chủ phản hồi quá lâu."),
    ERROR_YOU_DISCONNECTED=("You have been disconnected.", "你已与服务器断开连接", "Bạn đã bị mất kết nối."),
    ERROR_CONNECTION_FAILED=(
        "The battle server cannot be reached.", "无法连接战斗服务器", "Không thể kết nối máy chủ chiến đấu."),
    ERROR_SERVER=("The server is having trouble.", "服务器异常，请稍后再试", "Máy chủ đang gặp sự cố."),
    ERROR_SERVER_404=(
        "The server does not offer that (404).", "服务器未提供此服务（404）", "Máy chủ không có dịch vụ này (404)."),
    ERROR_SERVER_500=(
        "Server error (500). Try again later.", "服务器错误（500），请稍后再试", "Lỗi máy chủ (500). Hãy thử lại sau."),
    # Logins and accounts.
    ERROR_LOGIN=("Login failed. Please log in again.", "登录失败，请重新登录", "Đăng nhập thất bại. Hãy đăng nhập lại."),
    ERROR_SK=("Your login is no longer valid.", "登录信息已失效", "Thông tin đăng nhập không còn hiệu lực."),
    ERROR_RELOGIN=(
        "Session expired. Please log in again.", "登录已过期，请重新登录", "Phiên đã hết hạn. Hãy đăng nhập lại."),
    ERROR_LOGIN_NULL=("Please log in first.", "请先登录", "Vui lòng đăng nhập trước."),
    ERROR_UNAME_HAS=("That account name is taken.", "该账号已被注册", "Tên tài khoản đã có người dùng."),
    ERROR_NICKNAME_HAS=("That nickname is taken.", "该昵称已被使用", "Biệt danh đã có người dùng."),
    ERROR_PWD=("Wrong account name or password.", "账号或密码错误", "Sai tên tài khoản hoặc mật khẩu."),
    ERROR_CLIENT_VERSION=("Please update the game first.", "版本过低，请先更新游戏", "Vui lòng cập nhật trò chơi."),
    ERROR_UNAME_NOT_ALLOW=("That name is not allowed.", "该名称不可使用", "Không được dùng tên này."),
    ERROR_ACCOUNT_IS=("This account is already registered.", "该账号已经绑定", "Tài khoản này đã được đăng ký."),
    ERROR_ACCOUNT_CAN_NOT_BE_ADD=(
        "No more accounts can be added.", "无法添加更多账号", "Không thể thêm tài khoản nữa."),
    ERROR_INPUT_6LETTERS_OR_DIGITAL=(
        "Enter 6 to 12 letters or digits.", "请输入6至12位字母或数字", "Hãy nhập 6 đến 12 chữ cái hoặc chữ số."),
    ERROR_INPUT_3LETTER_OR_DIGITAL=(
        "Enter 3 to 12 letters or digits.", "请输入3至12个字符（汉字算2个）", "Hãy nhập 3 đến 12 ký tự (chữ có dấu tính là 2)."),
    ERROR_CHECK_NICKNAME=(
        "Nicknames take only letters and digits.", "昵称只能包含汉字、字母和数字", "Biệt danh chỉ gồm chữ cái và chữ số."),
    ERROR_NICKNAME_CAN_NOT_CONTAIN_SPACES=(
        "Nicknames cannot contain spaces.", "昵称不能包含空格", "Biệt danh không được có dấu cách."),
    ERROR_ENTER_ADDRESS=("Enter a valid e-mail address.", "请输入正确的邮箱地址", "Hãy nhập địa chỉ e-mail hợp lệ."),
    ERROR_PASSWORD_TYPE_NOT_MATCH=("The two passwords differ.", "两次输入的密码不一致", "Hai mật khẩu không khớp."),
    ERROR_CHANGE_EMAIL_SUCCEED=("E-mail address saved!", "邮箱修改成功！", "Đã lưu địa chỉ e-mail!"),
    ERROR_CHANGE_PASSWORDS_SUCCEED=("Password changed!", "密码修改成功！", "Đã đổi mật khẩu!"),
    # Rooms and battles.
    ERROR_ROOM_NULL=("That room no longer exists.", "房间不存在", "Phòng không còn tồn tại."),
    ERROR_ROOM_FULL=("The room is full.", "房间已满", "Phòng đã đầy."),
    ERROR_ROOM_CREATE=("The room could not be created.", "创建房间失败", "Không thể tạo phòng."),
    ERROR_ROOM_ISLOCK=("The room is locked or in battle.", "房间已锁定或正在战斗", "Phòng đã khóa hoặc đang chiến đấu."),
    ERROR_SIT_ISLOCK=("That seat is closed.", "该座位已关闭", "Chỗ này đã đóng."),
    ERROR_SIT_ISBUSY=("That seat is taken.", "该座位已有人", "Chỗ này đã có người."),
    ERROR_ROOM_ADD=("You could not join the room.", "加入房间失败", "Không thể vào phòng."),
    ERROR_ROOM_LEAVE=("You could not leave the room.", "离开房间失败", "Không thể rời phòng."),
    ERROR_SIT_SHUT=("That seat cannot be closed.", "无法关闭该座位", "Không thể đóng chỗ này."),
    ERROR_SIT_NULL=("There is no such seat.", "座位不存在", "Không có chỗ này."),
    ERROR_OUT_ROOM=("You are no longer in the room.", "你已不在房间中", "Bạn không còn ở trong phòng."),
    ERROR_NO_TICKET=("You need a contest ticket.", "需要一张比赛门票", "Bạn cần một vé thi đấu."),
    ERROR_NO_SIGNED=("You have not signed up yet.", "你还没有报名", "Bạn chưa đăng ký thi đấu."),
    ERROR_VIM_NULL=("Not enough vitality.", "体力不足", "Không đủ thể lực."),
    ERROR_ISREADY_NULL=("More players are needed to start.", "人数不足，无法开始", "Cần thêm người chơi để bắt đầu."),
    ERROR_ISREADY_NOT=("Not everyone is ready.", "还有玩家没有准备", "Vẫn có người chưa sẵn sàng."),
    ERROR_ROOMNUM_NULL=("No room has that number.", "没有这个房间号", "Không có phòng nào mang số này."),
    ERROR_ROOM_LISI_NULL=(
        "No rooms are open. Create one!", "暂时没有房间，创建一个吧！", "Chưa có phòng nào. Hãy tạo phòng!"),
    ERROR_NOT_START=("The contest has not started yet.", "比赛尚未开始", "Giải đấu chưa bắt đầu."),
    ERROR_RESURRECTION_FAILED=("You could not be revived.", "复活失败", "Hồi sinh thất bại."),
    ERROR_FORCE_TO_EXIT_TUTORIALS=("Leave the tutorial?", "确定退出新手教程吗？", "Thoát phần hướng dẫn?"),
    ERROR_NOT_ENOUGH_LEVEL=(
        "Your level is too low for this stage.", "等级不足，无法挑战此关卡", "Chưa đủ cấp để vào ải này."),
    ERROR_NOT_ENOUGH_VIM=(
        "Not enough vitality for this stage.", "体力不足，无法挑战此关卡", "Không đủ thể lực để vào ải này."),
    # The bag.
    ERROR_OLDBAG_NULL=("That bag slot is empty.", "该背包格是空的", "Ô túi này đang trống."),
    ERROR_ITEM_NULL=("That item could not be found.", "物品不存在", "Không tìm thấy vật phẩm."),
    ERROR_ITEM_LEVEL_MAX=("This item is at its highest level.", "该装备已强化到最高级", "Vật phẩm đã đạt cấp tối đa."),
    ERROR_BAG_MAX=("Your bag is full.", "背包已满", "Túi đồ đã đầy."),
    ERROR_BAG_NUM_NULL=("You do not have that many.", "物品数量不足", "Không đủ số lượng."),
    ERROR_ITME_OUT_DATE=(
        "This item has expired. Renew it first.", "物品已过期，请先续费", "Vật phẩm đã hết hạn. Hãy gia hạn."),
    ERROR_ITME_HUAN=("This item cannot be worn.", "无法更换该装备", "Không thể trang bị vật phẩm này."),
    ERROR_GIFTBAG_LEVEL=("Your level is too low for that.", "等级不足", "Bạn chưa đủ cấp."),
    ERROR_USE_SUCCESSFULLY=("Item used!", "使用成功！", "Đã sử dụng!"),
    ERROR_RECHARGE_SUCCESSFULLY=("Item renewed!", "续费成功！", "Đã gia hạn!"),
    ERROR_SOLD_SUCCESSFULLY=("Sold!", "出售成功！", "Đã bán!"),
    # The forge.
    ERROR_NOT_DIAMAND=("That is not a gem.", "这不是晶体", "Đây không phải ngọc."),
    ERROR_DIAMEND_HAVE_NOT=("You do not have that gem.", "你没有这种晶体", "Bạn không có viên ngọc này."),
    ERROR_DIAMEND_NOT_ENOUGH=("You need four gems of one kind.", "需要四颗相同的晶体", "Cần bốn viên ngọc cùng loại."),
    ERROR_DIAMEND_FAIED=("The gems failed to combine.", "合成失败", "Ghép ngọc thất bại."),
    ERROR_DIAMEND_THIRD=("Open the third socket first.", "请先开启第三个孔", "Hãy mở lỗ khảm thứ ba trước."),
    ERROR_DIAMAND_MAX=("This gem is at its highest level.", "该晶体已是最高级", "Ngọc đã đạt cấp tối đa."),
    ERROR_XINYUN_NOT=("That is not a lucky stone.", "这不是幸运石", "Đây không phải đá may mắn."),
    ERROR_XINYUN_HAVE_NOT=("You do not have that lucky stone.", "你没有这种幸运石", "Bạn không có đá may mắn này."),
    ERROR_DIAMEND_HAS_THIRD=("The third socket is already open.", "第三个孔已经开启", "Lỗ khảm thứ ba đã mở rồi."),
    ERROR_DIAMEND_SOLT_HAS_NO=("That socket is empty.", "该孔没有镶嵌晶体", "Lỗ khảm này đang trống."),
    ERROR_UPGRADE_FU_NULL=("You have no upgrade charm.", "没有强化符", "Bạn không có bùa cường hóa."),
    ERROR_DIAMEND_COMPOSE_SUCCESSFULLY=("Gems combined! ", "合成成功！", "Ghép ngọc thành công! "),
    ERROR_REMOVE_SUCCESSFULLY=("Gem removed!", "摘除成功！", "Đã tháo ngọc!"),
    ERROR_SOCKETS_SUCCESSFULLY=("Socket opened!", "打孔成功！", "Đã mở lỗ khảm!"),
    ERROR_INSET_SUCCESSFULLY=("Gem set!", "镶嵌成功！", "Đã khảm ngọc!"),
    ERROR_UPGRADE_SUCCESSFULLY=("Upgrade complete!", "强化成功！", "Cường hóa thành công!"),
    # Money and the shop.
    ERROR_MONEY1_NOT_ENOUGH=("Not enough coins.", "金币不足", "Không đủ vàng."),
    ERROR_MONEY2_NOT_ENOUGH=("Not enough diamonds.", "钻石不足", "Không đủ kim cương."),
    ERROR_MONEY2_NOT_ENOUGH_2=("You need more diamonds for that.", "钻石不足，需要更多钻石", "Bạn cần thêm kim cương."),
    ERROR_WEEK_PAY=("You have already bought that this week.", "本周已经购买过了", "Tuần này bạn đã mua rồi."),
    ERROR_SHOPITEM_NULL=("The shop does not sell that.", "商城没有出售该物品", "Cửa hàng không bán món này."),
    ERROR_GROUPGOOD_NOT=("Not enough guild contribution.", "公会贡献不足", "Không đủ cống hiến bang hội."),
    ERROR_GROUPSKILL_HAS=(
        "You already know that guild skill.", "已学会该公会技能", "Bạn đã học kỹ năng bang hội này."),
    ERROR_VIM_BUY=("No more vitality refills today.", "今日体力购买次数已用完", "Hôm nay đã hết lượt mua thể lực."),
    ERROR_BUY_ITEM_SUCCESSFULLY=("Purchase complete!", "购买成功！", "Mua thành công!"),
    ERROR_AIP=("The payment did not go through.", "支付失败", "Thanh toán thất bại."),
    ERROR_AIP_YET=("That payment was already credited.", "该订单已经到账", "Khoản này đã được cộng rồi."),
    ERROR_IAP_RECIVISE=("Your payment is being processed.", "订单处理中，请稍后查看", "Thanh toán đang được xử lý."),
    ERROR_UNABLE_TO_CONNECT_APP_STORE=(
        "The store cannot be reached.", "无法连接应用商店", "Không thể kết nối cửa hàng ứng dụng."),
    # Gifts and draws.
    ERROR_VIP_NOT_VIP=("That is for VIP players only.", "仅限VIP玩家", "Chỉ dành cho người chơi VIP."),
    ERROR_VIP_RECEIVED_GIFT=(
        "You have already claimed the VIP gift.", "VIP礼包已经领取", "Bạn đã nhận quà VIP rồi."),
    ERROR_LOGIN_GIFT_HAS=(
        "You have already claimed today's gift.", "今日登录礼包已经领取", "Bạn đã nhận quà hôm nay rồi."),
    ERROR_ALREADY_RECEIVED=("You have already claimed that.", "已经领取过了", "Bạn đã nhận rồi."),
    ERROR_ACT_NULL=("That event is not available.", "活动不存在或已结束", "Sự kiện không khả dụng."),
    ERROR_NO_LUCKFREE=("No free draws are left today.", "今日免费抽奖次数已用完", "Hôm nay đã hết lượt rút miễn phí."),
    ERROR_LUCK_YET=("You have already picked a card.", "已经翻过牌了", "Bạn đã lật thẻ rồi."),
    ERROR_CODE_GIFT_VDATE=("That gift code has expired.", "礼包码已过期", "Mã quà đã hết hạn."),
    ERROR_CODE_GIFT_ONCE=(
        "This gift can be claimed only once.", "该礼包每人只能领取一次", "Quà này chỉ được nhận một lần."),
    ERROR_CODE_GIFT_ISUSED=("That gift code has been used.", "礼包码已被使用", "Mã quà đã được sử dụng."),
    ERROR_CODE_GIFT_NULL=("That gift code does not exist.", "礼包码不存在", "Mã quà không tồn tại."),
    ERROR_RECEIVE_GIFTS_SUCCEED=("Gift claimed!", "礼包领取成功！", "Đã nhận quà!"),
    ERROR_RECEIVE_SUCCESS=("Claimed!", "领取成功！", "Đã nhận!"),
    # Tasks, friends and mail.
    ERROR_USERMISSIN_NULL=("You do not have that task.", "任务不存在", "Bạn không có nhiệm vụ này."),
    ERROR_USERMISSIN_OVER=(
        "That reward has already been claimed.", "任务奖励已经领取", "Phần thưởng này đã được nhận."),
    ERROR_USERMISSIN_NOT=("The task is not finished yet.", "任务尚未完成", "Nhiệm vụ chưa hoàn thành."),
    ERROR_HAS_FRIEND=("You are already friends.", "对方已经是你的好友", "Hai bạn đã là bạn bè."),
    ERROR_NULL_FRIEND=("That friend could not be found.", "没有找到该好友", "Không tìm thấy người bạn này."),
    ERROR_NULL_USER=("That player could not be found.", "没有找到该玩家", "Không tìm thấy người chơi này."),
    FRIEND_IS_OFFLINE=("That player is offline.", "对方不在线", "Người chơi này đang ngoại tuyến."),
    ERROR_EMAIL_NULL=("That mail no longer exists.", "邮件不存在", "Thư không còn tồn tại."),
    ERROR_EMAIL_STATAUS2=("The attachments were already claimed.", "附件已经领取", "Quà đính kèm đã được nhận."),
    ERROR_EMAIL_STATAUS3=("That mail has been deleted.", "邮件已被删除", "Thư đã bị xóa."),
    ERROR_EMAIL_DEL_SUCCESS=("Mail deleted.", "邮件删除成功", "Đã xóa thư."),
)
