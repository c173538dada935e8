#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MusicUtils.h"
#include "data/WriteThrough.h"
#include "shell/DownloadManager.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using murex::DownloadManager;

class DownloadManagerThreaded : public ShellTest {
protected:
    // What one request's callables saw, in order.
    struct Calls {
        std::vector<std::string> ends;
        std::vector<float> progress;
    };
    void fetch(const murex::FileInfo& info, Calls& calls, bool preview = false) {
        auto ok = [&calls] { calls.ends.push_back("success"); };
        auto error = [&calls] { calls.ends.push_back("error"); };
        auto progress = [&calls](float p) { calls.progress.push_back(p); };
        if (preview)
            manager()->downloadPreview(info, ok, error, progress);
        else
            manager()->downloadMusic(info, ok, error, progress);
    }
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
    EXPECT_EQ(murex::PrivateMusicHash::getInstance()->get(SONG).music_hash, songHash);

    ASSERT_FALSE(calls.progress.empty());
    for (size_t i = 1; i < calls.progress.size(); ++i)
        EXPECT_GE(calls.progress[i], calls.progress[i - 1]);
    EXPECT_FLOAT_EQ(calls.progress.back(), 1.0f);

    // The second request: no transfer, success before the call returns, no progress.
    EXPECT_FALSE(manager()->isNeedDownloadMusic(songInfo()));
    const int requests = server->totalRequests();
    Calls again;
    fetch(songInfo(), again);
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
        std::filesystem::remove(local(SONG_FILE));
        Calls calls;
        fetch(songInfo(), calls);
        ASSERT_TRUE(ended(calls));
        EXPECT_EQ(calls.ends, std::vector<std::string>{"success"});
        EXPECT_EQ(readFile(local(SONG_FILE)), songBytes);
        EXPECT_EQ(storedHash(), songHash);
        ASSERT_FALSE(calls.progress.empty());
        for (float p : calls.progress) {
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
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(0, -1), 0.0f);
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(DownloadManager::progressFraction(12, 10), 1.0f);
    float last = 0.0f;
    for (int64_t received : {1, 1000, 100000, 1000000, 100000000}) {
        const float f = DownloadManager::progressFraction(received, -1);
        EXPECT_GT(f, last);
        EXPECT_LT(f, 1.0f);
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
    EXPECT_FALSE(manager()->isNeedDownloadMusic(songInfo()));
    EXPECT_EQ(storedHash(), songHash);

    murex::MusicHashData cleared;
    cleared.id = SONG;
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
    writeFile(local(SONG_FILE), "an older version");
    EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));
    EXPECT_EQ(storedHash(), engine::AssetsManager::md5OfFile(local(SONG_FILE)));
}

TEST_F(DownloadManagerThreaded, AStaleFileIsReplacedOnlyOnceTheNewOneVerified) {
    writeFile(local(SONG_FILE), "old audio");
    murex::MusicHashData old;
    old.id = SONG;
    old.music_hash = engine::AssetsManager::md5OfFile(local(SONG_FILE));
    old.preview_hash = "kept";
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), old);
    EXPECT_TRUE(manager()->isNeedDownloadMusic(songInfo()));

    server->setFault(SONG_FILE, Fault::STALL);
    server->setStallMilliseconds(300);
    Calls calls;
    fetch(songInfo(), calls);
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
    EXPECT_TRUE(manager()->isNeedDownloadMusic(info));
    Calls calls;
    fetch(info, calls);
    EXPECT_TRUE(calls.ends.empty());
    ASSERT_TRUE(ended(calls));
    EXPECT_EQ(calls.ends, std::vector<std::string>{"error"});
    EXPECT_EQ(server->totalRequests(), 0);

    // A host that cannot hash: the download cannot be verified, so it fails.
    std::filesystem::remove(local(SONG_FILE));
    murex::MusicHashData cleared;
    cleared.id = SONG;
    murex::writeThrough(*murex::PrivateMusicHash::getInstance(), cleared);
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
    director->runFrames(3);
    // As designed: the request made last holds the callbacks.
    EXPECT_TRUE(first.ends.empty());
    EXPECT_EQ(second.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(server->requests(SONG_FILE), 1);
}

TEST_F(DownloadManagerThreaded, APreviewKeepsTheSongDigestOfItsRecord) {
    Calls song;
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
    EXPECT_EQ(again.ends, std::vector<std::string>{"success"}) << "current: at once";
}

TEST_F(DownloadManagerThreaded, ARefusedFileNameFailsWithoutWritingAnything) {
    ASSERT_TRUE(
        runSql(dir / "pack/master.db", "UPDATE music SET file='../../escape' WHERE id=1000;"));
    murex::MasterMusic::resetForTest();
    const murex::FileInfo info = murex::MusicUtils::getMusicFileInfo(SONG, SONG);
    EXPECT_TRUE(info.fileName.empty());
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
    fetch(previewInfo, preview, true);
    EXPECT_EQ(preview.ends, std::vector<std::string>{"success"});
    EXPECT_EQ(storedHash("preview_hash"), quoted);
    EXPECT_EQ(storedHash("music_hash"), quoted);
}

}  // namespace
}  // namespace shelltest
