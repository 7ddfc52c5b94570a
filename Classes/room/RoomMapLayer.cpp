/*
 * Shows the maps of the local table as a scrolling list and carries out the player's choice. Each
 * cell reads WorldData when it is filled and keeps its map id as the tag, which a tap hands to
 * chooseMap(). If that map's picture is on the device, the room bar shows it, the server is told
 * and the picker closes; if not, a download overlay opens and the table reloads after it.
 * refreshNewMaps() stores the server's rows and reloads the same table.
 */
#include "room/RoomMapLayer.h"

#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/WorldData.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomBtLayer.h"
#include "room/RoomMapDownload.h"
#include "room/RoomTools.h"

namespace {

constexpr int kAlpha = 130;
constexpr engine::Vec2 kCloseAt{155, 220};
constexpr engine::Size kTableSize{393, 420};
constexpr engine::Vec2 kTableAt{15, 26};
constexpr engine::Size kCellSize{362, 127};
constexpr float kPictureLeft = 8;
constexpr float kPictureBottom = 10;
constexpr float kNameSize = 36;
constexpr engine::Color kNameColor{20, 55, 0};
/// Between the picture and the cell's edge: centred on the picture's right half, a long name ran over it.
constexpr float kNameMargin = 10;
/// The local table may lack this many of the server's maps before new ones are taken.
constexpr unsigned kSpareMaps = 12;
// Over the menu at z 2, so the overlay covers the close button too.
constexpr int kDownloadZ = 10;

std::string mapPicture(int mapId) {
    return formatText("room_map%d.png", mapId);
}

}  // namespace

RoomMapLayer::RoomMapLayer() : ModalLayer({.priority = RoomTools::kPickerPriority, .forwardsMoves = true}) {
    WorldData::getAllWorld_itemMapList();
}

bool RoomMapLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kAlpha), -1);
    engine::Sprite* const back = addChild(engine::Sprite::create("room_map_bg2.png"));
    // Without the backdrop the table has no parent, so the layer stays empty and table_ stays
    // null. The later uses of table_ test for that.
    if (!back) return true;
    back->setPosition(VisibleRect::center());
    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    // With the menu at the origin, the close button's position counts in the layer's own
    // coordinates, like the backdrop's.
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("room_map_x.png", "room_map_x.png", [this] { close(); }))) {
        closer->setPosition(VisibleRect::center() + kCloseAt);
    }
    table_ = back->addChild(engine::TableView::create(
        kTableSize,
        {.cellSize = kCellSize,
         .count = [] { return static_cast<int>(WorldData::getAllWorld_itemMapList().size()); },
         .fill =
             [](engine::Node& cell, int index) {
                 // The list is fetched again for each cell, apart from the call that counted the
                 // rows, so the index is checked against this copy.
                 const std::vector<DBItemMap> maps = WorldData::getAllWorld_itemMapList();
                 if (index < 0 || static_cast<std::size_t>(index) >= maps.size()) return;
                 const DBItemMap& map = maps[static_cast<std::size_t>(index)];
                 // The tap handler ignores the row index and goes by this tag, so map ids need not
                 // match row numbers.
                 cell.setTag(map.map_id);
                 if (engine::Sprite* const frame = cell.addChild(engine::Sprite::create("room_map_bg.png"))) {
                     frame->setPosition(kCellSize.center());
                 }
                 // A map whose own picture is not on the device gets the common one. Tapping such
                 // a cell leads to the download.
                 const std::string own = mapPicture(map.map_id);
                 engine::Sprite* const picture =
                     engine::Sprite::create(engine::files::exists(own) ? own : "room_map_d.png");
                 if (!picture) return;
                 picture->setPosition({picture->width() / 2 + kPictureLeft, picture->height() / 2 + kPictureBottom});
                 cell.addChild(picture, 1);
                 engine::Label* const name = cell.addChild(engine::Label::create(map.map_name, kNameSize), 1);
                 name->setColor(kNameColor);
                 // The name is centred in the space right of the picture. For a picture 150 wide,
                 // left is 150 + 8 + 10 = 168, room is 362 - 10 - 168 = 184, and the centre lies
                 // at 168 + 92 = 260.
                 const float left = picture->width() + kPictureLeft + kNameMargin;
                 const float room = kCellSize.width - kNameMargin - left;
                 name->setMaxWidth(room);
                 name->setPosition({left + room / 2, picture->height() / 2 + kPictureBottom});
             },
         .tapped = [this](engine::Node& cell, int) { chooseMap(cell.tag()); }}));
    table_->setPosition(kTableAt);
    driveByHand(menu);
    driveByHand(table_);
    return true;
}

// Works only while the picker is a child of the room bar; under another parent the cast gives null
// and the tap does nothing.
void RoomMapLayer::chooseMap(int mapId) {
    auto* const bar = dynamic_cast<RoomBtLayer*>(parent());
    if (!bar) return;
    // Removed before the file check, so the bar shows no old picture under this tag while a
    // download runs.
    bar->removeChildByTag(RoomBtLayer::kMapPictureTag);
    if (!engine::files::exists(mapPicture(mapId))) {
        // The picker stays: once the pictures are in, the map can be chosen again.
        addChild(RoomMapDownload::create([this] {
                     // The reload fills the cells again, and they now find the downloaded files.
                     if (table_) table_->reload();
                 }),
                 kDownloadZ);
        return;
    }
    bar->createMaps(mapId);
    RoomTools::send(message::kChooseMap, json::object({{"m", mapId}}));
    // Comes last, because removing the layer may destroy it.
    close();
}

void RoomMapLayer::refreshNewMaps(const Json::Value& rows) {
    if (rows.isArray()) {
        const auto local = static_cast<unsigned>(WorldData::getAllWorld_itemMapList().size());
        if (rows.size() <= local - kSpareMaps) return;
        for (const Json::Value& row : rows) {
            // A row carries the map id in "m" and its name in "n". They go into the table that the
            // cells read, so the reload below shows them.
            WorldData::insertWorld_itemMapList(json::getInt(row, "m"), json::getString(row, "n"));
        }
    }
    if (table_) table_->reload();
}

void RoomMapLayer::close() {
    removeFromParent();
}
