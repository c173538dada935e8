/*
 * Sends song and preview requests to the download manager against the fixture's server, then
 * checks what each one leaves behind. A test typically sets a server fault, starts a request
 * through fetch and runs frames through ended until a callback has arrived. It then compares four
 * traces that must agree: the callbacks, the file under its final and ".tmp" names, the stored
 * digest and the number of server requests. The manager is a singleton, so bounds set on it and
 * records written through PrivateMusicHash carry over between the steps of a test and are reset by
 * hand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/MusicUtils.h"
#include "data/WriteThrough.h"
#include "platform/engine/files/RegularFile.h"
#include "shell/DownloadManager.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using murex::DownloadManager;

class DownloadManagerThreaded : public ShellTest {
protected:
    // What one request's callables saw, in order.
    struct Calls {
        // Holds one entry per callback run, so comparing the whole list with a single entry also
        // catches a request that has ended twice.
        std::vector<std::string> ends;
        std::vector<float> progress;
    };
    // The three callbacks keep a reference to calls, so the Calls object has to outlive the
    // request.
    void fetch(const murex::FileInfo& info, Calls& calls, bool preview = false) {
        auto ok = [&calls] { calls.ends.push_back("success"); };
        auto error = [&calls] { calls.ends.push_back("error"); };
        auto progress = [&calls](float p) { calls.progress.push_back(p); };
        if (preview)
            manager()->downloadPreview(info, ok, error, progress);
        else
            manager()->downloadMusic(info, ok, error, progress);
    }
    // Either outcome ends the wait, so a caller still has to compare ends with the one it expects.
    // Progress alone does not count.
    bool ended(const Calls& calls) {
        return pumpUntil([&] { return !calls.ends.empty(); });
    }
    static DownloadManager* manager() { return DownloadManager::getInstance(); }
};

TEST_F(DownloadManagerThreaded, ASongIsFetchedVerifiedMovedAndRecordedThenNeedsNoDownload) {
    EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));
    Calls calls;
    fetch(songInfo(), calls);
    EXPECT_TRUE(calls.ends.empty()) << "a transfer ends on a later frame";
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
    EXPECT_FALSE(std::filesystem::exists(local(SONG_FILE) + ".tmp"));
    EXPECT_EQ(storedHash(), songHash);
    // The digest must also show through the PrivateMusicHash object, not just through storedHash.
    EXPECT_EQ(murex::PrivateMusicHash::getInstance()->get(SONG).music_hash, songHash);

    ASSERT_FALSE(calls.progress.empty());
    // Equal neighbours are allowed, a step back is not. The check for a non-empty list above also
    // makes back() valid below.
    for (size_t i = 1; i < calls.progress.size(); ++i)
        EXPECT_GE(calls.progress[i], calls.progress[i - 1]);
    EXPECT_FLOAT_EQ(calls.progress.back(), 1.0f);

    // The second request: no transfer, success before the call returns, no progress.
    EXPECT_FALSE(manager()->isNeedDownloadMusic(songInfo()));
    // Taken after the first transfer, so an unchanged count below proves that the second request
    // never reached the server.
    const int requests = server->totalRequests();
    Calls again;
    fetch(songInfo(), again);
    // No frame has run since fetch, so the success must have come from inside the call.
    EXPECT_EQ(again.ends, std::vector<std::string>{"success"});
    EXPECT_TRUE(again.progress.empty());
    EXPECT_EQ(server->totalRequests(), requests);
}

TEST_F(DownloadManagerThreaded, EveryFaultEndsInTheErrorHandlerThenAGoodDownloadSucceeds) {
    struct Case {
        const char* name;
        Fault fault;
        bool tmpLeft;  // a wrong digest leaves its ".tmp"; transfer errors delete theirs
    };
    // The order matters: "wrong bytes" leaves its ".tmp" behind, so "cut half way" starts on top
    // of that leftover and must still end with no ".tmp".
    for (const Case& c :
         {Case{"404", Fault::NOT_FOUND, false}, Case{"500", Fault::SERVER_ERROR, false},
          Case{"wrong bytes", Fault::WRONG_BYTES, true},
          Case{"cut half way", Fault::CUT_HALF_WAY, false}}) {
        SCOPED_TRACE(c.name);
        server->setFault(SONG_FILE, c.fault);
        Calls calls;
        fetch(songInfo(), calls);
        ASSERT_TRUE(ended(calls));
        EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
        EXPECT_FALSE(std::filesystem::exists(local(SONG_FILE)));
        EXPECT_EQ(std::filesystem::exists(local(SONG_FILE) + ".tmp"), c.tmpLeft);
        EXPECT_EQ(storedHash(), "<none>");
        EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));
    }
    // Served without a length, and slowly: both arrive.
    for (Fault fault : {Fault::NO_LENGTH, Fault::STALL}) {
        server->setFault(SONG_FILE, fault);
        server->setStallMilliseconds(300);
        // In the first round there is nothing to remove, which is no error. In the second this
        // goes with the record cleared at the end of the round: a current file and digest would
        // give success at once, with no transfer and no progress.
        std::filesystem::remove(local(SONG_FILE));
        Calls calls;
        fetch(songInfo(), calls);
        ASSERT_TRUE(ended(calls));
        EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
        EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
        EXPECT_EQ(storedHash(), songHash);
        ASSERT_FALSE(calls.progress.empty());
        for (float p : calls.progress) {
            // Holds for the reply without a length too, where the fraction cannot come from a
            // known total.
            EXPECT_GT(p, 0.0f);
            EXPECT_LE(p, 1.0f);
        }
        // The record is there now; the next round starts from a missing file again.
        murex::MusicHashData cleared;
        cleared.id = SONG;
        murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
    }
}

TEST_F(DownloadManagerThreaded, UnknownSizesStillMoveTowardsOne) {
    // With nothing received the result is 0 for both forms of an unknown total, so a total of 0 is
    // never divided by.
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(0, -1), 0.0f);
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(5, 10), 0.5f);
    // 12 of 10 would be 1.2; the result is capped at 1.
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(12, 10), 1.0f);
    float last = 0.0f;
    // With no total each larger count must give a strictly larger fraction that stays below 1. The
    // last value, 100000000, also checks that float rounding does not lift the result to 1.0f.
    for (int64_t received : {1, 1000, 100000, 1000000, 100000000}) {
        const float f = DownloadManager::progressFraction(received, -1);
        EXPECT_GT(f, last);
        EXPECT_LT(f, 1.0f);
        // A total of 0 counts as unknown, exactly like -1.
        EXPECT_EQ(DownloadManager::progressFraction(received, 0), f);
        last = f;
    }
}

TEST_F(DownloadManagerThreaded, AFileChangedOnDiskAfterItsRecordIsStillTrusted) {
    Calls calls;
    fetch(songInfo(), calls);
    ASSERT_TRUE(ended(calls));
    writeFile(local(SONG_FILE), "damaged");
    // Only the stored digest is compared: the file is not hashed again.
    EXPECT_FALSE(manager()->isNeedDownloadMusic(songInfo()));
}

TEST_F(DownloadManagerThreaded, AFileWithoutARecordIsAdoptedOnceByItsDigest) {
    writeFile(local(SONG_FILE), songBytes);
    // The question has a side effect: finding a file but no record, isNeedDownloadMusic hashes the
    // file and stores the digest, as the next line checks.
    EXPECT_FALSE(manager()->isNeedDownloadMusic(songInfo()));
    EXPECT_EQ(storedHash(), songHash);

    // A record whose digest is empty counts as no record, so the file written next is hashed and
    // adopted again.
    murex::MusicHashData cleared;
    cleared.id = SONG;
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
    writeFile(local(SONG_FILE), "an older version");
    EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));
    // What gets stored is the digest of the file as found, not the one asked for. The two differ
    // here, hence the download is still needed.
    EXPECT_EQ(storedHash(), engine::AssetsManager::md5OfFile(local(SONG_FILE)));
}

TEST_F(DownloadManagerThreaded, AStaleFileIsReplacedOnlyOnceTheNewOneVerified) {
    writeFile(local(SONG_FILE), "old audio");
    murex::MusicHashData old;
    old.id = SONG;
    old.music_hash = engine::AssetsManager::md5OfFile(local(SONG_FILE));
    // A marker in the other column: recording the new song digest must rewrite the record without
    // losing it.
    old.preview_hash = "kept";
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), old);
    EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));

    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(300);
    Calls calls;
    fetch(songInfo(), calls);
    // Once the server has seen the request, the 300 ms stall leaves time to look at the old file
    // before the new one can take its place.
    ASSERT_TRUE(pumpUntil([&] { return server->requests(SONG_FILE) == 1; }));
    EXPECT_EQ(readFile(local(SONG_FILE)), "old audio") << "while the new one travels";
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
    EXPECT_EQ(storedHash(), songHash);
    EXPECT_EQ(storedHash("preview_hash"), "kept");
}

TEST_F(DownloadManagerThreaded, AFailedMoveIntoPlaceIsAnErrorAndRecordsNothing) {
    // A folder where the file should go: the rename cannot replace it.
    writeFile(local(SONG_FILE) + "/inside", "x");
    Calls calls;
    fetch(songInfo(), calls);
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
    EXPECT_EQ(storedHash(), "<none>");
    EXPECT_EQ(murex::PrivateMusicHash::getInstance()->get(SONG).music_hash, "");
}

TEST_F(DownloadManagerThreaded, AnEmptyDigestNeverMatches) {
    murex::FileInfo info = songInfo();
    info.hash = "";
    writeFile(local(SONG_FILE), songBytes);
    // The right file is in place, yet an empty wanted digest is not taken as a match, so the
    // answer stays "needed".
    EXPECT_TRUE(manager()->isNeedDownloadMusic(info));
    Calls calls;
    fetch(info, calls);
    // Unlike the success for a current file, this error does not come from inside the call; it
    // takes a later frame. No request is sent for it either.
    EXPECT_TRUE(calls.ends.empty());
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
    EXPECT_EQ(server->totalRequests(), 0);

    // A host that cannot hash: the download cannot be verified, so it fails.
    std::filesystem::remove(local(SONG_FILE));
    murex::MusicHashData cleared;
    cleared.id = SONG;
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
    // The digest is computed by this host method. With it gone the bytes can still arrive, but
    // there is nothing to compare with the wanted digest.
    engine::JavaSide::getInstance().unregisterMethod("jp/vexel/system/SystemUtility", "getMD5",
                                                     "(Ljava/lang/String;)Ljava/lang/String;");
    Calls unverified;
    fetch(songInfo(), unverified);
    ASSERT_TRUE(ended(unverified));
    EXPECT_EQ(unverified.ends, std::vector<std::string>{"error"});
    EXPECT_FALSE(std::filesystem::exists(local(SONG_FILE)));
    EXPECT_EQ(storedHash(), "");
}

TEST_F(DownloadManagerThreaded, AnErrorDeletesOnlyItsOwnTransferFile) {
    // Song A is still arriving when song B fails.
    murex::FileInfo other = songInfo();
    // A different id and file name make this a transfer of its own. The server's 400 ms stall
    // applies to song A's file alone, so B can fail while A is still under way.
    other.id = 1010;
    other.fileName = "missing.ogg";
    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(400);
    Calls a, b;
    fetch(songInfo(), a);
    fetch(other, b);
    ASSERT_TRUE(ended(b));
    EXPECT_EQ(b.ends, std::vector<std::string>{"error"});
    EXPECT_TRUE(a.ends.empty());
    // B's clean-up has run by now, and A's ".tmp" must have survived it for A to finish below.
    EXPECT_TRUE(std::filesystem::exists(local(SONG_FILE) + ".tmp"));
    ASSERT_TRUE(ended(a));
    EXPECT_EQ(a.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
}

TEST_F(DownloadManagerThreaded, ASecondRequestWhileTheFirstRunsSharesOneTransfer) {
    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(300);
    Calls first, second;
    fetch(songInfo(), first);
    fetch(songInfo(), second);
    ASSERT_TRUE(ended(second));
    // Gives a late callback of the first request a few frames to show up before its list is
    // checked to be empty.
    director->runFrames(3);
    // As designed: the request made last holds the callbacks.
    EXPECT_TRUE(first.ends.empty());
    // The one transfer reports to the second request alone, although both asked for the same file.
    EXPECT_EQ(second.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(server->requests(SONG_FILE), 1);
}

TEST_F(DownloadManagerThreaded, APreviewKeepsTheSongDigestOfItsRecord) {
    Calls song;
    // The song goes first so that the record already holds a music digest when the preview's
    // digest is written into the same row.
    fetch(songInfo(), song);
    ASSERT_TRUE(ended(song));
    const murex::FileInfo preview = murex::MusicUtils::getPreviewFileInfo(SONG, SONG);
    ASSERT_EQ(preview.fileName, PREVIEW_FILE);
    ASSERT_EQ(preview.hash, previewHash);
    Calls calls;
    fetch(preview, calls, true);
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(readFile(local(PREVIEW_FILE)), previewBytes);
    EXPECT_EQ(storedHash("preview_hash"), previewHash);
    EXPECT_EQ(storedHash("music_hash"), songHash);

    Calls again;
    fetch(preview, again, true);
    // Checked without running a frame: a current preview succeeds inside the call, as a current
    // song does.
    EXPECT_EQ(again.ends, std::vector<std::string>{"success"}) << "current: at once";
}

TEST_F(DownloadManagerThreaded, ARefusedFileNameFailsWithoutWritingAnything) {
    ASSERT_TRUE(
        runSql(dir / "pack/master.db", "UPDATE music SET file='../../escape' WHERE id=1000;"));
    // Makes the master table be read again; the changed row would otherwise not be sure to reach
    // getMusicFileInfo.
    murex::MasterMusic::resetForTest();
    const murex::FileInfo info = murex::MusicUtils::getMusicFileInfo(SONG, SONG);
    EXPECT_TRUE(info.fileName.empty());
    // An empty name must count as "needed": were it current, fetch would report success for a file
    // that does not exist.
    EXPECT_TRUE(manager()->isNeedDownloadMusic(info));
    Calls calls;
    fetch(info, calls);
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
    EXPECT_EQ(server->totalRequests(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.ogg"));

    // Names that reach the manager by another way are refused there too.
    for (const char* name : {"../escape.ogg", "Preview/../../escape.ogg"}) {
        SCOPED_TRACE(name);
        murex::FileInfo direct = songInfo();
        direct.fileName = name;
        Calls refused;
        fetch(direct, refused);
        ASSERT_TRUE(ended(refused));
        EXPECT_EQ(refused.ends, std::vector<std::string>{"error"});
        Calls preview;
        fetch(direct, preview, true);
        ASSERT_TRUE(ended(preview));
        EXPECT_EQ(preview.ends, std::vector<std::string>{"error"});
    }
    EXPECT_EQ(server->totalRequests(), 0);
    EXPECT_FALSE(std::filesystem::exists(writable + "escape.ogg"));
    EXPECT_FALSE(std::filesystem::exists(writable + "escape.ogg.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.ogg"));
}

TEST_F(DownloadManagerThreaded, ADigestWithAQuoteNeverChangesTheStatement) {
    // A host whose digests hold quotes, and a master digest to match.
    const std::string quoted = "ab'c'); DROP TABLE music_hash; --";
    // Ignores its argument and gives the same digest for every file, so the download below
    // verifies against info.hash.
    engine::JavaSide::getInstance().registerMethod(
        "jp/vexel/system/SystemUtility", "getMD5", "(Ljava/lang/String;)Ljava/lang/String;",
        [quoted](const engine::JavaArgs&) { return engine::JavaValue(quoted); });
    murex::FileInfo info = songInfo();
    info.hash = quoted;
    Calls calls;
    fetch(info, calls);
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(storedHash(), quoted);
    EXPECT_EQ(cell(writable + "data.db", "SELECT count(*) FROM music_hash"), "1");

    // Adopting a file without a record writes the host's digest the same way.
    murex::FileInfo previewInfo = murex::MusicUtils::getPreviewFileInfo(SONG, SONG);
    writeFile(local(PREVIEW_FILE), previewBytes);
    previewInfo.hash = quoted;
    Calls preview;
    // The file is already there and only its digest is missing, so fetch adopts it and succeeds
    // within the call; no frame is run before the check.
    fetch(previewInfo, preview, true);
    EXPECT_EQ(preview.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(storedHash("preview_hash"), quoted);
    // Adopting the preview must leave the song's digest in the same row untouched.
    EXPECT_EQ(storedHash("music_hash"), quoted);
}

TEST_F(DownloadManagerThreaded, AVerifiedFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
    std::vector<std::string> syncs;
    engine::RegularFile::setSyncWatcher(
        [&syncs](const std::string& what) { syncs.push_back(what); });
    Calls calls;
    fetch(songInfo(), calls);
    ASSERT_TRUE(ended(calls));
    // The watcher refers to the local list, so it has to be taken off before that list goes out of
    // scope.
    engine::RegularFile::setSyncWatcher({});
    EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
    // The order is the point. Syncing the file first means the final name never stands for bytes
    // that are not on disk yet; syncing the folder afterwards makes the rename itself last. The
    // list also shows that nothing else was synced.
    EXPECT_EQ(syncs, (std::vector<std::string>{"file " + local(SONG_FILE) + ".tmp",
                                               "folder " + writable + "Downloads/"}));
}

TEST_F(DownloadManagerThreaded, ATransferPastItsBoundsIsAnErrorAndLeavesNoFile) {
    struct Case {
        const char* name;
        Fault fault;
        DownloadManager::Bounds bounds;
        bool preview;
    };
    DownloadManager::Bounds small;
    small.songBytes = 100000;    // the song has 120000
    small.previewBytes = 20000;  // the preview 30000
    DownloadManager::Bounds endless;
    // 1 << 20 is 1048576 bytes, the point at which a body without an end has to be given up.
    endless.songBytes = 1 << 20;
    DownloadManager::Bounds quick;
    // Here the time limit has to end the transfer; the size bounds keep their defaults.
    quick.deadlineSeconds = 1.0;
    for (const Case& c : {Case{"endless body", Fault::ENDLESS, endless, false},
                          Case{"a song too large", Fault::NONE, small, false},
                          Case{"a song too large, no length", Fault::NO_LENGTH, small, false},
                          Case{"a preview too large", Fault::NONE, small, true},
                          Case{"a trickle", Fault::TRICKLE, quick, false}}) {
        SCOPED_TRACE(c.name);
        const std::string file = c.preview ? PREVIEW_FILE : SONG_FILE;
        // Several cases use the same file, so the previous case's fault is taken away before the
        // next one is set.
        server->clearFaults();
        server->setFault(file, c.fault);
        manager()->setBounds(c.bounds);
        const murex::FileInfo info =
            c.preview ? murex::MusicUtils::getPreviewFileInfo(SONG, SONG) : songInfo();
        Calls calls;
        fetch(info, calls, c.preview);
        ASSERT_TRUE(ended(calls));
        EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
        EXPECT_FALSE(std::filesystem::exists(local(file)));
        EXPECT_FALSE(std::filesystem::exists(local(file) + ".tmp"));
        EXPECT_EQ(storedHash(c.preview ? "preview_hash" : "music_hash"), "<none>");
    }
    // The default bounds hold both files.
    server->clearFaults();
    // The bounds stay on the singleton after the loop, and the last ones allow just one second, so
    // they are put back before the two good downloads.
    manager()->setBounds(DownloadManager::Bounds());
    Calls song, preview;
    fetch(songInfo(), song);
    fetch(murex::MusicUtils::getPreviewFileInfo(SONG, SONG), preview, true);
    ASSERT_TRUE(ended(song));
    ASSERT_TRUE(ended(preview));
    EXPECT_EQ(song.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(preview.ends, std::vector<std::string>{"success"});
}

// What a folder holds, by name, with each file's bytes (a link shows as "-> target").
std::map<std::string, std::string> contents(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> all;
    // By default this iterator lists a linked folder but does not walk into it, so the result
    // covers the folder's own entries.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Works only if folder ends in a slash: "/x/outside/victim" less "/x/outside/" leaves
        // "victim".
        const std::string name = entry.path().string().substr(folder.size());
        // The link test must come first, because is_regular_file follows a link and the target's
        // bytes would be listed instead. A FIFO falls through to "<other>" and is never opened,
        // since reading it could block.
        if (entry.is_symlink())
            all[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            all[name] = readFile(entry.path());
        else
            all[name] = "<other>";
    }
    return all;
}

TEST_F(DownloadManagerThreaded, NoLinkMakesItWriteMoveOrDeleteOutsideTheWritableFolder) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Sets up the obstacle before the first request. Both folders are passed with their
        // closing slash, so names can simply be appended.
        std::function<void(const std::string& downloads, const std::string& outside)> plant;
        bool preview;
        const char* end;
        bool retrySucceeds;  // the manager cleared the planted name
    };
    const std::vector<Case> cases = {
        {"a link at the .tmp",
         [](const std::string& d, const std::string& o) {
             fs::create_symlink(o + "victim", d + "first_light.ogg.tmp");
         },
         false, "error", true},
        {"a FIFO at the .tmp",
         [](const std::string& d, const std::string&) {
             // ASSERT_EQ returns from the enclosing function, which here is the lambda alone; that
             // works because the lambda returns void.
             ASSERT_EQ(::mkfifo((d + "first_light.ogg.tmp").c_str(), 0600), 0);
         },
         false, "error", true},
        {"a linked download folder",
         [](const std::string& d, const std::string& o) {
             fs::remove_all(d);
             // Cuts the closing slash, since the link itself has to be named "Downloads", and the
             // real folder must be gone before it can be made.
             fs::create_directory_symlink(o, d.substr(0, d.size() - 1));
         },
         false, "error", false},
        {"a linked preview folder",
         [](const std::string& d, const std::string& o) {
             fs::create_directory_symlink(o, d + "Preview");
         },
         true, "error", false},
        {"a link at the final name",
         [](const std::string& d, const std::string& o) {
             // This one ends in success because a rename replaces the link itself and leaves its
             // target alone.
             fs::create_symlink(o + "victim", d + "first_light.ogg");
         },
         false, "success", true},
    };
    const std::string downloads = writable + "Downloads/";
    const std::string outside = dir / "outside/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writable + "Downloads");  // a link itself, not what it points to
        fs::remove_all(outside);
        fs::create_directories(downloads);
        writeFile(outside + "victim", "precious");
        // These files carry the names that a transfer through a linked folder would write, move or
        // delete, so any such step would show as a changed or missing entry.
        writeFile(outside + "first_light.ogg.tmp", "precious");
        writeFile(outside + "first_light.ogg", "precious");
        writeFile(outside + "preview_1000.ogg.tmp", "precious");
        // An earlier case whose retry succeeded has left the song's digest in the record; each
        // case has to start without it.
        murex::MusicHashData cleared;
        cleared.id = SONG;
        murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
        c.plant(downloads, outside);
        // Taken after planting, so any difference later comes from the requests.
        const auto before = contents(outside);

        const murex::FileInfo info =
            c.preview ? murex::MusicUtils::getPreviewFileInfo(SONG, SONG) : songInfo();
        Calls calls;
        fetch(info, calls, c.preview);
        ASSERT_TRUE(ended(calls));
        EXPECT_EQ(calls.ends, std::vector<std::string>{c.end});
        EXPECT_EQ(contents(outside), before);

        // After the first error the link or FIFO at the ".tmp" is gone and a second try works. A
        // linked folder is left as it is, so that error repeats.
        Calls retry;
        fetch(info, retry, c.preview);
        ASSERT_TRUE(ended(retry));
        EXPECT_EQ(retry.ends, std::vector<std::string>{c.retrySucceeds ? "success" : "error"});
        EXPECT_EQ(contents(outside), before);
        if (c.retrySucceeds) {
            // The final name must now be a regular file of its own, not a link that happens to
            // lead to the right bytes.
            EXPECT_FALSE(fs::is_symlink(local(SONG_FILE)));
            EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
        }
    }
}

}  // namespace
}  // namespace shelltest
