-- The game database. The content baker runs this file as it is; the game has it compiled in.
-- Rows are read by position, so the order of the columns matters.

-- Written by the game.
CREATE TABLE ucc (
    uid int(11) NOT NULL, sk varchar(50) NOT NULL, sort int(11) NOT NULL, nick_name varchar(50) NOT NULL,
    area_id int(11) NOT NULL, cid int(11) NOT NULL, PRIMARY KEY (uid));
CREATE TABLE user_set (
    set_id int(11) NOT NULL, rank_day1 int(12), rank_day2 int(12), rank_day3 int(12), rank_day4 int(12),
    rank_day5 int(12), music int(4), sound int(4), last_area int(12));
CREATE TABLE user_ranking (
    area_id int(11) NOT NULL, rank_id int(11) NOT NULL, uid int(11) NOT NULL, rank_order int(11) NOT NULL,
    rank_value int(11) NOT NULL, nick_name varchar(50) NOT NULL, o int(11) NOT NULL);
CREATE TABLE user_ranking_date (area_id int(11) NOT NULL, rank_id int(11) NOT NULL, top_date int(12) NOT NULL);
CREATE TABLE activity (
    id INTEGER NOT NULL, names VARCHAR(50) NOT NULL, times VARCHAR(50) NOT NULL, contents VARCHAR(200) NOT NULL,
    reward_content VARCHAR(200) NOT NULL, tids INTEGER, nums INTEGER, is_used INTEGER NOT NULL, PRIMARY KEY (id));
CREATE TABLE item_map (
    map_id int(11) NOT NULL, map_name varchar(50) NOT NULL, is_has int(11) NOT NULL, PRIMARY KEY (map_id));
CREATE TABLE db_version (
    vid int(11) NOT NULL, item int(11) NOT NULL, upgrade_user int(11) NOT NULL, upgrade_item int(11) NOT NULL,
    upgrade_diamond int(11) NOT NULL, shop int(11) NOT NULL, shop_item int(11) NOT NULL, achievement int(11) NOT NULL,
    mission int(11) NOT NULL, item_pao int(11) NOT NULL, achieve_type int(11) NOT NULL, rank int(11) NOT NULL,
    mset int(11) NOT NULL, item_gift int(11) NOT NULL, top int(11) NOT NULL, item_reward int(11) NOT NULL,
    online_version int(11) NOT NULL, militaryrank int(11) NOT NULL, init_version int(11) NOT NULL,
    item_map int(11) NOT NULL, fuben int(11) NOT NULL, fubenreward int(11) NOT NULL,
    v_online_version_name varchar(12) NOT NULL);

-- The built-in table versions.
INSERT INTO db_version VALUES (1, 16, 3, 5, 2, 3, 8, 5, 4, 8, 3, 1, 1, 6, 1, 4, 103, 6, 4, 3, 8, 2, 'v1.0.1');

-- Changed only by patches.
CREATE TABLE item (
    tid integer PRIMARY KEY AUTOINCREMENT NOT NULL, t_name nvarchar(50) NOT NULL, t_type int(4) NOT NULL,
    t_rank int(4) NOT NULL, t_sex int(4) NOT NULL, t_limit smallint(6) NOT NULL, t_ap int(11) NOT NULL,
    t_dp int(11) NOT NULL, t_hp int(11) NOT NULL, t_cp int(11) NOT NULL, t_description varchar(255),
    t_effect varchar(50), t_bag tinyint(4) NOT NULL);
CREATE TABLE upgrade_user (
    id int(11) NOT NULL, level int(11) NOT NULL, hp int(11) NOT NULL, exp int(11) NOT NULL, PRIMARY KEY (id));
CREATE TABLE upgrade_item (
    id int(11) NOT NULL, level int(11) NOT NULL, exp int(11) NOT NULL, money int(11) NOT NULL,
    weapon int(11) NOT NULL, coat int(11) NOT NULL, shoe int(11) NOT NULL, chi int(11), PRIMARY KEY (id));
CREATE TABLE upgrade_diamond (
    id int(11) NOT NULL, level int(11) NOT NULL, per int(11) NOT NULL, num int(11) NOT NULL, money int(11) NOT NULL,
    x1 int(11) NOT NULL, x2 int(11) NOT NULL, x3 int(11) NOT NULL, PRIMARY KEY (id));
CREATE TABLE shop (
    type_id integer PRIMARY KEY AUTOINCREMENT NOT NULL, type_name varchar(50) NOT NULL, type_order int(11) NOT NULL,
    big_type int(11) NOT NULL);
CREATE TABLE shop_item (
    tid int(11) NOT NULL, type_id int(11) NOT NULL, money1 int(11) NOT NULL, money2 int(11) NOT NULL,
    sell int(11) NOT NULL, has_time_limit int(11) NOT NULL, sex int(11) NOT NULL, hot int(11) NOT NULL,
    PRIMARY KEY (tid, type_id));
CREATE TABLE achievement (
    achieve_id int(11) NOT NULL, achieve_name varchar(50) NOT NULL, achieve_type int(11) NOT NULL,
    achieve_complete varchar(50) NOT NULL, achieve_point int(11) NOT NULL, achieve_exp int(11) NOT NULL,
    achieve_max int(11) NOT NULL, type int(11) NOT NULL, PRIMARY KEY (achieve_id));
CREATE TABLE achieve_type (type_id int(11) NOT NULL, type_name varchar(50) NOT NULL, PRIMARY KEY (type_id));
CREATE TABLE mission (
    mission_id int(11) NOT NULL, mission_name varchar(50) NOT NULL, mission_complete varchar(50) NOT NULL,
    mission_content varchar(250) NOT NULL, mission_before varchar(50) NOT NULL, level int(11) NOT NULL,
    type int(11) NOT NULL, exp int(11) NOT NULL, money int(11) NOT NULL, requst int(11), requst_num int(11),
    reward1 int(11), reward1_num int(11), reward2 int(11), reward2_num int(11), is_choose int(11) NOT NULL,
    is_root tinyint(4) NOT NULL, mission_type int(11) NOT NULL, PRIMARY KEY (mission_id));
CREATE TABLE item_pao (
    pid int(11) NOT NULL, init_type int(11) NOT NULL, again int(11) NOT NULL, num int(11) NOT NULL,
    angle int(11) NOT NULL, start_angle int(11) NOT NULL, end_angle int(11) NOT NULL, keng int(11) NOT NULL,
    son varchar(20) NOT NULL, tid int(11) NOT NULL, bid int(11) NOT NULL, plot int(11) NOT NULL,
    gong1 int(11) NOT NULL, gong2 int(11) NOT NULL, explosion int(11) NOT NULL, cd int(11) NOT NULL,
    hurt int(11) NOT NULL, keng_w int(11) NOT NULL, keng_h int(11) NOT NULL, keng_r int(11) NOT NULL,
    interval int(11) NOT NULL, remark varchar(200), effect int(11) NOT NULL, PRIMARY KEY (pid));
CREATE TABLE item_gift (
    tid int(11) NOT NULL, gift_id int(11) NOT NULL, num int(11) NOT NULL, PRIMARY KEY (tid, gift_id));
CREATE TABLE item_reward (
    reward_id int(11) NOT NULL, tid int(11) NOT NULL, per int(11) NOT NULL, num int(11) NOT NULL,
    PRIMARY KEY (reward_id, tid));
CREATE TABLE item_jun (
    jun_id int(11) NOT NULL, jun_name varchar(50) NOT NULL, fen int(11) NOT NULL, cp int(11) NOT NULL,
    vim int(11) NOT NULL, money1 int(11) NOT NULL, money2 int(11) NOT NULL, PRIMARY KEY (jun_id));
CREATE TABLE fuben (
    fid int(11) NOT NULL, name varchar(50) NOT NULL, is_boss int(11) NOT NULL, block bigint(20) NOT NULL,
    content varchar(50) NOT NULL, rank int(11) NOT NULL, zorder int(11) NOT NULL, level int(11) NOT NULL,
    vim int(11) NOT NULL, target int(11) NOT NULL, ais varchar(50) NOT NULL, ais2 varchar(50) NOT NULL,
    ais3 varchar(50) NOT NULL, xy varchar(50) NOT NULL, map_id int(11) NOT NULL, is_destroy int(11) NOT NULL,
    PRIMARY KEY (fid));
CREATE TABLE fuben_rewards (
    fid int(11) NOT NULL, tid int(11) NOT NULL, scores int(11) NOT NULL, sex int(11) NOT NULL, num int(11) NOT NULL,
    per int(11) NOT NULL, PRIMARY KEY (fid, tid, scores));

-- Language variants that only patches address.
CREATE TABLE item_zh AS SELECT * FROM item;
CREATE TABLE shop_zh AS SELECT * FROM shop;
CREATE TABLE mission_zh AS SELECT * FROM mission;
CREATE TABLE achievement_zh AS SELECT * FROM achievement;
CREATE TABLE achieve_type_zh AS SELECT * FROM achieve_type;
