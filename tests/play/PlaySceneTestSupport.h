#pragma once

// The play scene's world: the screens' world (demo pack, fresh player database, the host's
// Java side) with the song audio as downloads, the application's per-frame audio update,
// frames of 1/60 s, and scripted fingers made from a chart's parsed notes.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/MusicUtils.h"
#include "data/RankUtil.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterNote.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/base/VirtualClock.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/LabelAtlas.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "platform/engine/transitions/TransitionScene.h"
#include "play/manager/MusicPlayManager.h"
#include "play/manager/MusicPlaySoundManager.h"
#include "play/manager/TouchManager.h"
#include "play/notes/Note.h"
#include "play/notes/NoteInfo.h"
#include "play/scene/MusicPlayForegroundLayer.h"
#include "play/scene/MusicPlayScene.h"
#include "select/scene/MusicSelectScene.h"
#include "tests/play/ScreenTestSupport.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/SoundFiles.h"

namespace playscenetest {

constexpr double FRAME_60 = 1.0 / 60.0;
constexpr float FINGER_Y = 200.0f;

// The text of the layer's child label of that name (an atlas or a plain label).
inline std::string labelText(engine::Node* layer, const std::string& name) {
    engine::Node* node = layer->getChildByName(name);
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) return atlas->getString();
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    return "<no label " + name + ">";
}

// Design-space x of a lane position (the inverse of the touch tracker's conversion).
inline float laneX(float lanePosition) { return 130.0f + lanePosition * 700.0f; }

// One finger of a script: down at `down`, along the lane path (play-clock time, lane
// position), up at `up`.
struct Finger {
    int id = 0;
    float down = 0.0f;
    float up = 0.0f;
    std::vector<std::pair<float, float>> path;
    bool isDown = false;
    bool isUp = false;

    float laneAt(float t) const {
        if (t <= path.front().first) return path.front().second;
        for (size_t i = 1; i < path.size(); ++i) {
            if (t <= path[i].first) {
                const float span = path[i].first - path[i - 1].first;
                const float f = span > 0 ? (t - path[i - 1].first) / span : 1.0f;
                return path[i - 1].second + (path[i].second - path[i - 1].second) * f;
            }
        }
        return path.back().second;
    }
};

// The notes of a chart as the play parses them, counted by kind.
struct ChartNotes {
    std::vector<Finger> fingers;
    int counted = 0;
    int taps = 0;       // judged by the normal windows on a begin: taps, wides, hold starts
    int wideEnds = 0;   // wide hold ends: the normal windows on release
    int lenient = 0;    // chain points, hold middles and ends: Perfect within 0.09 s
    float bgmTime = 0;  // the music start's chart time (before the offset)
};

class PlaySceneTest : public screentest::ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        murex::UserData::getInstance()->setJapanese();
        std::filesystem::create_directories(writable + "Downloads");
        std::filesystem::create_directories(pack());
        engine::FileUtils::getInstance()->setSearchPaths(
            {pack(), GAME_DATA_DIR, writable + "Downloads/"});
        director->setAnimationInterval(FRAME_60);
        engine::AudioKitControl::setPositionBlockMs(0.0);
        murex::TouchManager::getInstance()->reset();
        murex::MusicPlaySoundManager::resetForTests();
        murex::MusicSelectScene::isShowAd = false;
        murex::MusicSelectScene::isShowQuestionnaire = false;
        murex::MusicPlayManager::_course_gauge = 1.0f;
        director->getScheduler()->scheduleUpdate(&audioTicker, 0, false, [](float) { CkUpdate(); });
        std::srand(7);
    }
    void TearDown() override {
        director->getScheduler()->unscheduleUpdate(&audioTicker);
        ScreenTest::TearDown();
        murex::TouchManager::getInstance()->reset();
        murex::MusicPlaySoundManager::resetForTests();
        director->setAnimationInterval(libtest::FRAME);
        murex::MusicSelectScene::isShowAd = false;
        murex::MusicSelectScene::isShowQuestionnaire = false;
    }

    std::string pack() const { return temp.str() + "pack/"; }

    // The frames that make up the given time at the current frame interval.
    void seconds(double s) {
        frames(static_cast<int>(std::lround(s / director->getAnimationInterval())));
    }

    // A copy of the demo master database, changed by the statements, found first.
    void changeMaster(const std::string& sql) {
        std::filesystem::copy_file(GAME_DATA_DIR "/master.db", pack() + "master.db",
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((pack() + "master.db").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_close(db);
        testsupport::dropDataLayer();
        engine::FileUtils::getInstance()->setSearchPaths(
            {pack(), GAME_DATA_DIR, writable + "Downloads/"});
    }

    void select(int musicId, int noteId, bool autoPlay, bool hard = false) {
        murex::GlobalVariables* selection = murex::GlobalVariables::getInstance();
        selection->setSelectedCourseId(0);
        selection->setSelectedMusicId(musicId);
        selection->setSelectedNoteId(noteId);
        selection->setSelectedLevelIndex(noteId % 10);
        murex::PrivateKVS::getInstance()->setAutoPlay(autoPlay);
        murex::PrivateKVS::getInstance()->setHard(hard);
    }
    void selectCourse(int courseId, bool autoPlay) {
        murex::GlobalVariables::getInstance()->setSelectedCourseId(courseId);
        murex::CourseUtils::retry();
        murex::PrivateKVS::getInstance()->setAutoPlay(autoPlay);
        murex::PrivateKVS::getInstance()->setHard(false);
    }

    // The song's audio as a download of the given length (WAV data at 1000 Hz).
    void writeMusic(int musicId, int noteId, int milliseconds) {
        const std::string name = murex::MusicUtils::getMusicFileInfo(musicId, noteId).fileName;
        ASSERT_FALSE(name.empty());
        testsupport::writeSilence(writable + "Downloads/" + name, milliseconds);
    }

    // A new play scene of the selection, running (no fade).
    murex::MusicPlayScene* startPlay() {
        play = murex::MusicPlayScene::createScene();
        EXPECT_NE(play, nullptr);
        director->replaceScene(play);
        frames(1);
        return play;
    }
    murex::MusicPlayManager* manager() const {
        return play ? play->getMusicPlayManager() : nullptr;
    }
    int state() const { return manager() ? manager()->getState() : -1; }

    // The scene running, or coming in through a fade.
    engine::Scene* sceneInView() const {
        engine::Scene* running = director->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(running))
            running = fade->getInScene();
        return running;
    }
    template <class SceneType>
    bool isInView() const {
        return dynamic_cast<SceneType*>(sceneInView()) != nullptr;
    }

    // The notes of the chart with one finger per tap, hold or chain, `offset` seconds late.
    static ChartNotes fingersFor(int chartId, float offset) {
        ChartNotes out;
        murex::NoteInfo info(murex::MasterNote::getInstance()->get(chartId).data);
        int id = 100;
        using murex::NoteType;
        for (murex::Note* note : info.getNotes()) {
            const NoteType type = note->getType();
            switch (type) {
                case NoteType::Normal:
                case NoteType::ChargeBegin:
                case NoteType::Wide:
                case NoteType::WideChargeBegin:
                    ++out.taps;
                    break;
                case NoteType::WideChargeEnd:
                    ++out.wideEnds;
                    break;
                case NoteType::ChargeEnd:
                case NoteType::ChargeMiddle:
                case NoteType::ChainBegin:
                case NoteType::ChainPoint:
                case NoteType::ChainEnd:
                    ++out.lenient;
                    break;
                case NoteType::BgmStart:
                    out.bgmTime = note->getTime();
                    break;
                default:
                    break;
            }
            Finger f;
            f.id = id++;
            f.down = note->getTime() + offset;
            f.path.push_back({f.down, note->getPosition()});
            if (type == NoteType::Normal || type == NoteType::Wide) {
                f.up = f.down + 0.05f;
            } else if (type == NoteType::ChargeBegin || type == NoteType::WideChargeBegin ||
                       type == NoteType::ChainBegin) {
                for (murex::Note* next = note->getNextNote(); next; next = next->getNextNote())
                    f.path.push_back({next->getTime() + offset, next->getPosition()});
                f.up = f.path.back().first + (type == NoteType::ChainBegin ? 0.05f : 0.0f);
            } else {
                continue;
            }
            out.fingers.push_back(f);
        }
        out.counted = out.taps + out.wideEnds + out.lenient;
        for (murex::Note* note : info.getNotes()) murex::Note::release(note);
        return out;
    }

    // Injects the fingers' phases that the next frame's clock reaches, then runs the frame.
    void frameWithFingers(std::vector<Finger>& fingers) {
        murex::MusicPlayManager* m = manager();
        if (m && m->getState() == murex::MusicPlayManager::Playing) {
            const float next = m->getTime() + static_cast<float>(FRAME_60);
            for (Finger& f : fingers) {
                if (f.isUp) continue;
                if (!f.isDown) {
                    if (next < f.down) continue;
                    f.isDown = true;
                    view->touchBegan(f.id, laneX(f.laneAt(next)), FINGER_Y);
                } else if (next >= f.up) {
                    f.isUp = true;
                    view->touchEnded(f.id, laneX(f.laneAt(f.up)), FINGER_Y);
                } else {
                    view->touchMoved(f.id, laneX(f.laneAt(next)), FINGER_Y);
                }
            }
        }
        frames(1);
    }

    // Frames until the condition holds (at most the given seconds).
    bool runUntil(const std::function<bool()>& done, double seconds,
                  std::vector<Finger>* fingers = nullptr) {
        const int limit = static_cast<int>(seconds / FRAME_60);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (fingers) {
                frameWithFingers(*fingers);
            } else {
                frames(1);
            }
        }
        return done();
    }
    bool runUntilState(int wanted, double seconds, std::vector<Finger>* fingers = nullptr) {
        return runUntil([&] { return state() == wanted; }, seconds, fingers);
    }

    std::vector<std::string> scoreRows() const {
        return screentest::query(writable + "data.db",
                                 "SELECT note_id,score,miss_count,max_combo,state FROM score "
                                 "ORDER BY note_id");
    }
    std::vector<std::string> courseRows() const {
        return screentest::query(writable + "data.db",
                                 "SELECT course_id,achievement,state FROM course_score");
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : crashLog())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // A chart of taps 0.5 s apart from measure 1 (4.5 s), in lanes 1 and 3 of 5 by turns.
    static std::string tapChart(size_t taps) {
        std::string notes;
        for (size_t i = 0; i < taps; ++i) {
            if (!notes.empty()) notes += ",";
            notes += "[" + std::to_string(1 + i / 4) + ",5,4," + std::to_string(i % 2 ? 3 : 1) +
                     "," + std::to_string(i % 4) + ",10]";
        }
        return R"({"info":{"dir":"","bpm":120},"notes":[)" + notes + "]}";
    }
    // One finger per tap of tapChart, down at the tap's time plus its offset (NAN: none).
    static std::vector<Finger> tapFingers(const std::vector<float>& offsets) {
        std::vector<Finger> fingers;
        for (size_t i = 0; i < offsets.size(); ++i) {
            if (std::isnan(offsets[i])) continue;
            Finger f;
            f.id = 100 + static_cast<int>(i);
            f.down = 4.5f + 0.5f * static_cast<float>(i) + offsets[i];
            f.up = f.down + 0.05f;
            f.path.push_back({f.down, i % 2 ? 0.75f : 0.25f});
            fingers.push_back(f);
        }
        return fingers;
    }

    // A tap anywhere on the result screen, away from its buttons.
    void tapResult() { tap(100, 470); }

    int audioTicker = 0;
    murex::MusicPlayScene* play = nullptr;
};

}  // namespace playscenetest
