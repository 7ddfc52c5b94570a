/*
 * Serves a fixed table of activities as JSON and pays out the rewards tied to them.
 * installActivities registers an open route that returns the whole table and a lobby route that
 * claims one entry by id. Both read the same constant table, so the reward ids and amounts a
 * client sees are the ones a claim grants. Claimed ids are kept on the player.
 */
#include "server/areas/Activities.h"

#include <algorithm>

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

/// One published activity. The list is one per area, in the area's language; blanks travel as "_", and "\n"
/// breaks the description into paragraphs.
struct Activity {
    int id;
    const char* names;
    const char* times;
    const char* contents;
    const char* rewardContent;
    int tid;
    int num;
};

// A tid and num of 0 mark an activity with nothing to claim: id 2 is listed, but claimActivity
// answers it with kNoSuchActivity. Players store the ids they have claimed, so a number reused for
// a new activity would count as already received.
constexpr Activity kActivities[] = {
    {1, "Recruit_Week", "All_year_round",
     "Welcome_to_the_front!_Every_new_recruit_may_claim_one_Three-Day_Gift_below._Open_it_from_the_bag_for_coins,_"
     "diamonds,_a_lucky_pebble_and_a_contest_ticket.\nThen_try_the_campaign:_its_first_stages_are_gentle,_and_every_"
     "star_counts.",
     "One_Three-Day_Gift", 142, 1},
    {2, "Daily_Tasks", "Every_day_from_03:00",
     "Open_the_tasks_window_for_today's_tasks:_log_in,_play_battles,_win_a_few_and_try_the_lucky_draw._Each_one_"
     "done_pays_coins_and_experience,_and_they_all_return_the_next_day_at_03:00.",
     "", 0, 0},
    {3, "Forge_Fair", "All_year_round",
     "A_lucky_pebble_raises_the_chance_of_combining_gems_in_the_forge._Take_three_to_start_with.\nFour_equal_gems_"
     "make_one_of_the_next_level.",
     "Three_Lucky_Pebbles", 119, 3},
};

Reply activityList(World&, const Request&) {
    Json::Value list(Json::arrayValue);
    for (const Activity& activity : kActivities) {
        list.append(json::object({{"id", activity.id},
                                  {"names", activity.names},
                                  {"times", activity.times},
                                  {"contents", activity.contents},
                                  {"rewardContent", activity.rewardContent},
                                  {"tids", activity.tid},
                                  {"nums", activity.num}}));
    }
    return list;
}

/// Once for each player. The game adds nothing itself: the reply carries the purse and the bag.
Reply claimActivity(World& world, Player& player, const Request& request) {
    const int id = request.integer("actId");
    const auto activity = std::ranges::find(kActivities, id, &Activity::id);
    require(activity != std::end(kActivities) && activity->tid > 0 && activity->num > 0, status::kNoSuchActivity);
    require(!player.claimedActivities.contains(id), status::kAlreadyReceived);
    // This stands before the grant, and the id is recorded after it, so a full bag leaves the
    // reward open for a later claim.
    require(hasRoomFor(world, player, activity->tid), status::kBagFull);
    grantItem(world, player, activity->tid, activity->num);
    player.claimedActivities.insert(id);
    return Record(world, player).property().items().news().set("a", id);
}

}  // namespace

void installActivities(World& world) {
    world.router.addOpen(Role::kConfiguration, "/a" + std::to_string(world.areaId()) + ".json", activityList);
    world.router.add(Role::kLobby, "/hall/getActitityGift.do", claimActivity);
}

}  // namespace server
