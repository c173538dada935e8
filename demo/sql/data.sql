-- The seed player database "data.db" shipped in the package: the five empty player tables.
CREATE TABLE IF NOT EXISTS score(note_id INTEGER PRIMARY KEY,score INTEGER,miss_count INTEGER,max_combo INTEGER,rank INTEGER,state INTEGER,unlocked INTEGER);
CREATE TABLE IF NOT EXISTS course_score(course_id INTEGER PRIMARY KEY,achievement INTEGER,state INTEGER,unlocked INTEGER);
CREATE TABLE IF NOT EXISTS favorite_music(id INTEGER PRIMARY KEY,is_favorite INTEGER);
CREATE TABLE IF NOT EXISTS music_hash(id INTEGER PRIMARY KEY,music_hash TEXT,note_hash TEXT,preview_hash TEXT);
CREATE TABLE IF NOT EXISTS kvs(id TEXT PRIMARY KEY,value INTEGER);
