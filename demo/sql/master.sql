-- The demo master database "master.db": a small invented catalogue.
-- Song ids are multiples of 10; a chart id is its song id plus the chart index 0 to 4.
-- Chart texts are placeholders, replaced by demo/charts/ (charts.txt). Hashes are the MD5
-- digests that the downloaded audio must have: here a hash column that is not empty only
-- marks that the file exists; the demo generator writes the file into the asset server's
-- folder and the file's real digest into the column (see demo/songs.txt). Song 1000's
-- dense chart (1002) has audio of its own, so its easy chart's audio stays short.
BEGIN TRANSACTION;

CREATE TABLE music(id INTEGER PRIMARY KEY, name TEXT, artist TEXT, file TEXT,
  level_1 INTEGER, level_2 INTEGER, level_3 INTEGER, level_4 INTEGER, level_5 INTEGER,
  note_id_1 INTEGER, note_id_2 INTEGER, note_id_3 INTEGER, note_id_4 INTEGER, note_id_5 INTEGER,
  require_point_1 INTEGER, require_point_2 INTEGER, require_point_3 INTEGER,
  require_point_4 INTEGER, require_point_5 INTEGER,
  delay INTEGER, hash TEXT, preview_hash TEXT, music_list_display_name TEXT,
  category INTEGER, pickup INTEGER, chaos INTEGER, april_fool INTEGER,
  hash_1 TEXT, hash_2 TEXT, hash_3 TEXT, hash_4 TEXT, hash_5 TEXT,
  preview_hash_1 TEXT, preview_hash_2 TEXT, preview_hash_3 TEXT, preview_hash_4 TEXT,
  preview_hash_5 TEXT, keyword TEXT, option TEXT);
CREATE TABLE note(id INTEGER PRIMARY KEY, data TEXT);
CREATE TABLE notification(id INTEGER PRIMARY KEY, title TEXT, title_en TEXT, body TEXT,
  body_en TEXT, date TEXT);
CREATE TABLE unlock(id INTEGER PRIMARY KEY, note_id INTEGER, music_range INTEGER,
  music_param1 TEXT, note_range INTEGER, note_param1 INTEGER, note_param2 INTEGER,
  status_type INTEGER, status_param1 INTEGER, count INTEGER, text TEXT, text_en TEXT,
  type INTEGER, invisible INTEGER, required_id INTEGER);
CREATE TABLE course(id INTEGER PRIMARY KEY, name TEXT, name_en TEXT, sub_name TEXT,
  sub_name_en TEXT, point INTEGER, music1 INTEGER, music2 INTEGER, music3 INTEGER,
  music4 INTEGER, version INTEGER, gauge_level INTEGER, achievement_level INTEGER);
CREATE TABLE special(id INTEGER PRIMARY KEY, phase_number INTEGER, required_point INTEGER,
  music_id TEXT);
CREATE TABLE unknown(id INTEGER PRIMARY KEY, music_id INTEGER, condition_type INTEGER,
  param1 TEXT);

-- keyword: the song's sort name, tab, the artist's sort name, then further search words;
-- readings are stored as the keyword normaliser writes typed text (katakana as hiragana).
INSERT INTO music(id,name,artist,file,level_1,level_2,level_3,level_4,level_5,note_id_1,note_id_2,note_id_3,note_id_4,note_id_5,require_point_1,require_point_2,require_point_3,require_point_4,require_point_5,delay,hash,preview_hash,music_list_display_name,category,pickup,chaos,april_fool,hash_1,hash_2,hash_3,hash_4,hash_5,preview_hash_1,preview_hash_2,preview_hash_3,preview_hash_4,preview_hash_5,keyword,option) VALUES
 (1000,'First Light','Tessa Note','first_light',2,5,8,11,13,1000,1001,1002,1003,1004,0,0,0,0,0,0,'d9b4f06ceccc378da243775d26fdeab4','224320798cb8ed3fc5e1c3388ed0dc7c','',1,1,0,0,'','','0f1e2d3c4b5a69788796a5b4c3d2e1f0','','','','','','','','first light' || char(9) || 'tessa note' || char(9) || 'ふぁーすとらいと',NULL),
 (1010,'Glass Garden','Mirror Lake','glass_garden',3,6,9,12,14,1010,1011,1012,1013,1014,0,0,0,0,300,120,'8c020b918a1b3964aab5f63d21143401','3013793f4f04ab6ddb797ed091705009','',1,0,0,0,'','','','','','','','','','','glass garden' || char(9) || 'mirror lake' || char(9) || 'がらすの庭',NULL),
 (1020,'Midnight Relay','Kite Signal','midnight_relay',4,7,10,12,0,1020,1021,1022,1023,0,0,0,0,200,0,-250,'702ca430ffef9d41852ce7f8c3598afb','c2d52186376e54b5f3d4edf84d6fe663','Midnight Relay (Long)',2,0,0,0,'','','2d8d8dba7947e8c8af83a31855568ef6','6c28617c78a5cd29d7594393c4c98c63','','','','c6f0f0f41a7283de74b31a61ff09243d','','','midnight relay' || char(9) || 'kite signal' || char(9) || 'みっどないとりれー',NULL),
 (1030,'Kaleidoscope Drive','Mirror Lake','kaleidoscope_drive',3,0,9,0,0,1030,0,1032,0,0,0,0,0,0,0,0,'476979584dd5e959ba6bcab29eec7c39','d660fcdcebd673e8debdedd9600a2e53','',2,0,0,0,'','','','','','','','','','','kaleidoscope drive' || char(9) || 'mirror lake' || char(9) || '万華鏡どらいぶ',NULL),
 (1040,'Chaos Engine','Null Orchestra','chaos_engine',12,14,0,0,0,1040,1041,0,0,0,0,0,0,0,0,1500,'4dc3f20e5a79d294a7b193f02ff682b9','def425b72273b6e7de0606a7423db510','',4,1,1,0,'','','','','','','','','','','chaos engine' || char(9) || 'null orchestra' || char(9) || 'かおすえんじん',NULL),
 (1050,'Paper Moon','Tessa Note feat. Aoi','paper_moon',1,4,7,10,0,1050,1051,1052,1053,0,0,0,0,0,0,0,'a7c4b7693aa4b5839fcc8d686306443a','32aba9cf174f83ac464ba7ff2c259baa','',1,0,0,1,'','','','','','','','','','','paper moon' || char(9) || 'tessa note' || char(9) || 'ぺーぱーむーん','{"ArtistTextScale":[4,0.8]}'),
 (1060,'It''s Raining Sevens','Kite Signal','its_raining_sevens',2,5,8,0,0,1060,1061,1062,0,0,0,0,0,0,0,0,'6931d6519608c94f26f0233f601999d0','b39cdf907fe99064f9564b478612478b','',2,0,0,0,'','','','','','','','','','','it''s raining sevens' || char(9) || 'kite signal' || char(9) || '100% rain_drop',NULL),
 (1070,'白い坂道','青井 灯','shiroi_sakamichi',3,6,9,11,0,1070,1071,1072,1073,0,0,0,150,0,0,0,'63f8ff335f53d71c04f739a46a00f090','185fba9506147be5dfe0876909813cc6','',1,0,0,0,'','','','','','','','','','','しろいさかみち' || char(9) || 'あおい あかり' || char(9) || 'shiroi sakamichi',NULL),
 (2000,'Lantern Festival','Kite Signal','lantern_festival',4,7,10,12,0,2000,2001,2002,2003,0,0,0,0,0,0,0,'9a2596b570a0fcc977d07c386396a747','3d64caafa9158d5a8fa9e79e486c4a1d','',8,0,0,0,'','','','','','','','','','','lantern festival' || char(9) || 'kite signal',NULL),
 (2010,'Northern Wind','Mirror Lake','northern_wind',5,8,11,13,0,2010,2011,2012,2013,0,0,0,0,0,0,0,'4a3d48cd907a7dca1e5037ac9ddff921','0e5a8478172a8463e1dade2f18cd50e6','',8,0,0,0,'','','','','','','','','','','northern wind' || char(9) || 'mirror lake',NULL),
 (2020,'Ember Parade','Null Orchestra','ember_parade',6,9,12,14,0,2020,2021,2022,2023,0,0,0,0,0,0,0,'1823b2eadfd72c5d1a2fc8888ffcf826','3d935a900f4d02b17da4dd349beac80a','',8,0,0,0,'','','','','','','','','','','ember parade' || char(9) || 'null orchestra',NULL),
 (5000,'Hidden Orbit','???','hidden_orbit',7,10,13,15,0,5000,5001,5002,5003,0,0,0,0,0,0,0,'26f01c0cb5e619b24a858ad6b82808f8','7dd1ac2afd3d1a192a9b39fc77aa93c0','',16,0,0,0,'','','','','','','','','','','hidden orbit' || char(9) || '???',NULL),
 (5010,'Secret Tide','???','secret_tide',6,9,12,14,0,5010,5011,5012,5013,0,0,0,0,0,0,0,'d89a53b5e285fdaa7821e2d786ba1e65','fef80ec188e4905f993feb601db074c0','',16,0,0,0,'','','','','','','','','','','secret tide' || char(9) || '???',NULL),
 (67300,'Seventh Door','???','seventh_door',8,11,14,15,0,67300,67301,67302,67303,0,0,0,0,0,0,0,'dfa8fac365ec373483dfb3bbae1d3ba2','1bc0bcd3a8e9e4244df1389cdecc879b','',16,0,1,0,'','','','','','','','','','','seventh door' || char(9) || '???',NULL);

INSERT INTO note(id,data) VALUES(1000,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1001,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1002,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1003,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1004,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1010,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1011,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1012,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1013,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1014,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1020,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1021,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1022,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1023,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1030,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1032,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1040,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1041,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1050,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1051,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1052,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1053,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1060,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1061,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1062,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1070,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1071,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1072,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(1073,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2000,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2001,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2002,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2003,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2010,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2011,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2012,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2013,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2020,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2021,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2022,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(2023,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5000,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5001,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5002,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5003,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5010,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5011,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5012,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(5013,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(67300,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(67301,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(67302,'{"info":{"dir":"","bpm":120},"notes":[]}');
INSERT INTO note(id,data) VALUES(67303,'{"info":{"dir":"","bpm":120},"notes":[]}');

INSERT INTO notification(id,title,title_en,body,body_en,date) VALUES
 (10,'ようこそ','Welcome','デモ版へようこそ。','Welcome to the demo.','2024-04-01'),
 (20,'新曲追加','New songs','3曲を追加しました。','Three songs were added.','2024-05-10'),
 (30,'イベント開催','Event','スペシャルステージ開催中！','The special stage is on!','2024-06-01');

-- Unlock rules. music_range: 1 one song, 2 all songs, 4 a course, 5 an artist;
-- note_range: 1 index range, 2 level range; status_type: 1 score, 2 rank, 3 clear type,
-- 4 max combo, 5 course achievement; type: 0 chart rule, 1 course rule.
INSERT INTO unlock(id,note_id,music_range,music_param1,note_range,note_param1,note_param2,status_type,status_param1,count,text,text_en,type,invisible,required_id) VALUES
 (10,1013,1,'1010',1,0,2,3,2,3,'Glass GardenのEASY～HARDを3つクリア','Clear 3 charts of Glass Garden from EASY to HARD',0,0,0),
 (20,1004,2,'0',2,8,11,1,900000,5,'レベル8～11の譜面5つでスコア900000以上','Score 900000 or more on 5 charts of level 8 to 11',0,1,0),
 (30,1053,5,'Tessa Note',1,0,4,2,4,2,'Tessa Noteの曲の譜面2つでランクA以上','Rank A or better on 2 charts by Tessa Note',0,0,0),
 (40,1023,1,'1020',1,2,2,4,500,1,'Midnight RelayのHARDで500コンボ','A 500 combo on Midnight Relay HARD',0,0,1022),
 (50,1032,1,'1030',1,0,0,3,2,1,'Kaleidoscope DriveのEASYをクリア','Clear Kaleidoscope Drive EASY',0,0,0),
 (51,1032,1,'1000',1,0,4,3,3,1,'First Lightをハードクリア','Hard clear First Light',0,0,0),
 (60,3,4,'1',0,0,0,3,2,1,'初級コースをクリア','Clear the Beginner course',1,0,0),
 (61,3,4,'2',0,0,0,5,80,1,'中級コースを達成率80%以上でクリア','Clear the Intermediate course with 80% or more',1,0,0),
 (70,1062,3,'0',1,0,4,3,2,1,'（準備中）','(coming soon)',0,1,0);

INSERT INTO course(id,name,name_en,sub_name,sub_name_en,point,music1,music2,music3,music4,version,gauge_level,achievement_level) VALUES
 (1,'初級コース','Beginner','はじめの4曲','The first four',100,1000,1010,1020,1030,1,100,100),
 (2,'中級コース','Intermediate','少し難しく','A bit harder',200,1001,1011,1021,1052,2,110,100),
 (3,'上級コース','Challenge','解禁条件あり','Unlocked by rules',400,1002,1012,1022,1041,3,120,110);

-- Special stages run in id order; music_id lists song ids separated by ';'.
INSERT INTO special(id,phase_number,required_point,music_id) VALUES
 (1,1,3,'2000;2010'),
 (2,2,5,'2020');

-- Hidden songs. condition_type: 1 special stage passed, 2 songs cleared, 3 charts cleared;
-- 67300 has no condition that can hold: it opens only by the tap sequence.
INSERT INTO unknown(id,music_id,condition_type,param1) VALUES
 (1,5000,1,'1'),
 (2,5000,2,'1000;1010'),
 (3,5010,3,'1002;1012'),
 (4,67300,0,'');

COMMIT;
