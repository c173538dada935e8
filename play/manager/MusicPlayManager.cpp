/*
 * Drives one play frame by frame as a state machine: init loads the chart and sorts its notes into
 * lists, then update moves from Prepared through ReadyGo to Playing and on to the result or the
 * leave callback. While playing, each frame advances the clock, feeds waiting notes into the note
 * field, judges them and redraws, in that order. A note moves from waitNoteList to activeNoteList
 * to endNoteList, while music starts and speed changes go straight from soundNoteList to
 * endNoteList. The judging step shares the clock, the lists and the counters with the code here,
 * and _getResult finally reads those counters.
 */
#include "play/manager/MusicPlayManager.h"

#include <algorithm>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MusicUtils.h"
#include "data/RankUtil.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNote.h"
#include "data/tables/PrivateKVS.h"
#include "library/Analytics.h"
#include "library/AudioManager.h"
#include "platform/engine/base/SystemLog.h"
#include "play/manager/MusicPlaySoundManager.h"
#include "play/manager/TouchManager.h"
#include "play/notes/Note.h"
#include "play/notes/NoteInfo.h"
#include "play/scene/MusicPlayForegroundLayer.h"
#include "play/views/NoteLayer.h"

namespace murex {

float MusicPlayManager::_course_gauge = 1.0f;

MusicPlayManager::MusicPlayManager(NoteLayer* noteLayer, MusicPlayForegroundLayer* foregroundLayer,
                                   ResultLayer* resultLayer, std::function<void()> onShowResult)
    : noteLayer(noteLayer),
      foregroundLayer(foregroundLayer),
      resultLayer(resultLayer),
      onShowResult(std::move(onShowResult)) {}

MusicPlayManager::~MusicPlayManager() {
    // The Ready/Go callback points back here.
    if (foregroundLayer) foregroundLayer->stopReadyGo();
    // A note sits in exactly one of the four lists, since moves between them pop before pushing or
    // splice. That is what lets this loop release each note once; a note left in two lists would
    // be released twice.
    for (std::list<Note*>* list : {&soundNoteList, &waitNoteList, &activeNoteList, &endNoteList}) {
        for (Note* note : *list) Note::release(note);
        list->clear();
    }
}

// Meant to run once per object: it appends to the lists without clearing them. Until the state
// becomes Prepared at the end, update does nothing.
void MusicPlayManager::init() {
    touchManager = TouchManager::getInstance();
    soundManager = MusicPlaySoundManager::getInstance();
    soundManager->reset();

    PrivateKVS* settings = PrivateKVS::getInstance();
    noteSpeed = settings->getHiSpeed() * NOTE_SPEED_BASE;
    isAutoPlay = settings->getAutoPlay();
    isHard = settings->getHard();

    const int musicId = GlobalVariables::getInstance()->getSelectedMusicId();
    const int chartId = GlobalVariables::getInstance()->getSelectedNoteId();
    musicData = MasterMusic::getInstance()->get(musicId);
    if (foregroundLayer) foregroundLayer->setData(musicData);

    const NoteData chart = MasterNote::getInstance()->get(chartId);
    noteId = chart.id;
    NoteInfo info(chart.data);
    if (noteLayer) noteLayer->calculateTimeScaleMap(info.getTimeScaleDataList());

    noteCount = 0;
    // The setting is in milliseconds, the rest in seconds. A setting of 50 with a delay of 0.1
    // gives 2.0 + 0.05 + 0.1 = 2.15, handed to the note as -2.15.
    const float offset =
        2.0f + static_cast<float>(settings->getBgmOffsetTime()) * 0.001f + musicData.delay;
    for (Note* note : info.getNotes()) {
        switch (note->getType()) {
            case NoteType::BgmStart:
                note->setTimeOffset(-offset);
                // The tag is the key: _judge passes the same tag to addPlayCommand when the note
                // falls due. Registration has to come before prepare() below.
                soundManager->addSound(note->getTag(),
                                       MusicUtils::getMusicFileInfo(musicId, chartId).fileName);
                soundNoteList.push_back(note);
                break;
            case NoteType::SpeedChange:
                soundNoteList.push_back(note);
                break;
            case NoteType::Normal:
            case NoteType::ChargeBegin:
            case NoteType::ChargeEnd:
            case NoteType::ChargeMiddle:
            case NoteType::ChainBegin:
            case NoteType::ChainPoint:
            case NoteType::ChainEnd:
            case NoteType::Wide:
            case NoteType::WideChargeBegin:
            case NoteType::WideChargeEnd:
                // noteCount is the divisor for the missed share in _getResult, which is why
                // ChainMiddle is queued below without being counted.
                ++noteCount;
                waitNoteList.push_back(note);
                break;
            case NoteType::ChainMiddle:
                waitNoteList.push_back(note);
                break;
            default:
                // Other types are neither shown nor judged; they are kept here so that the
                // destructor releases them.
                endNoteList.push_back(note);
                break;
        }
    }
    soundManager->prepare();
    state = Prepared;
    vexelLib::Analytics::sendMusicPlay(musicId, chartId);
}

void MusicPlayManager::update(float dt) {
    switch (state) {
        case Prepared:
            // Set before showReadyGo, so that a callback run at once is not overwritten and stuck
            // in ReadyGo.
            state = ReadyGo;
            if (foregroundLayer) {
                foregroundLayer->showReadyGo([this]() { state = Playing; });
            } else {
                state = Playing;
            }
            return;
        case Playing:
            if (soundManager->isPlayBgm() || !activeNoteList.empty() || !waitNoteList.empty() ||
                _isMusicStartPending()) {
                updateOnRunning(dt);
            } else {
                // Leaving Playing first means the next update falls through to default, so the
                // result is built once.
                state = Finished;
                soundManager->unloadAll();
                _saveAndShowResult();
            }
            break;
        // retire() only sets the state; the unloading and the leave callback happen here, on the
        // next update, and no result is built.
        case Retired:
            soundManager->unloadAll();
            _endResult();
            break;
        case GaugeOut:
            state = Finished;
            // Zeroed before the result is built, because _getResult works out an achievement only
            // for a gauge above zero.
            gauge = 0.0f;
            soundManager->unloadAll();
            _saveAndShowResult();
            if (CourseUtils::isCourseMode()) CourseUtils::forceEnd();
            break;
        default:
            break;
    }
    // Tested after the switch, so a play that ended in this very frame does not update sounds that
    // were just unloaded.
    if (state == Playing || state == Paused) soundManager->update();
}

bool MusicPlayManager::_isMusicStartPending() const {
    for (const Note* note : soundNoteList) {
        if (note->getType() == NoteType::BgmStart) return true;
    }
    return false;
}

void MusicPlayManager::updateOnRunning(const float& dt) {
    if (soundManager->isPlayBgm()) {
        // Zero stands for "not set yet". The clock value of the first frame with music is kept,
        // and turns stream positions into play time.
        if (musicStartTime < 0.000001f) musicStartTime = time;
        const float target =
            vexelLib::AudioManager::getInstance()->getPlayingPosition() + musicStartTime;
        // The clock follows the stream but steps by 0.9 to 1.1 of the frame, so it corrects drift
        // without jumping or running back. At time 10.000 with dt 0.016, a target of 10.050 gives
        // 10.0176 and a target of 9.990 gives 10.0144.
        float low = time + 0.9f * dt;
        float high = time + 1.1f * dt;
        // A negative dt turns the bounds round; the clamp needs them in order.
        if (low > high) std::swap(low, high);
        time = std::min(std::max(target, low), high);
    } else {
        time += dt;
    }
    if (touchManager->isExistBegin()) soundManager->addSeCommand();
    // Feeding comes first so that a note can be judged in the frame it enters; drawing comes last
    // so that it shows this frame's judgements.
    _checkNoteModelList();
    _judge();
    _updateView();
}

void MusicPlayManager::pause() {
    if (state != Playing) return;
    soundManager->pause();
    state = Paused;
}

void MusicPlayManager::resume() {
    if (state != Paused) return;
    time = std::max(time,
                    vexelLib::AudioManager::getInstance()->getPlayingPosition() + musicStartTime);
    // The state stays Paused until this runs, so the clock stands still during the Ready/Go.
    auto goOn = [this]() {
        state = Playing;
        soundManager->resume();
    };
    if (foregroundLayer) {
        foregroundLayer->showReadyGo(goOn);
    } else {
        goOn();
    }
}

void MusicPlayManager::retire() {
    if (state == ReadyGo || state == Playing || state == Paused) state = Retired;
}

void MusicPlayManager::retry() {
    if (CourseUtils::isCourseMode()) CourseUtils::retry();
    if (onRetry) onRetry();
}

void MusicPlayManager::_checkNoteModelList() {
    while (!waitNoteList.empty()) {
        Note* note = waitNoteList.front();
        // Stops at the first note not yet in range, so notes behind it wait even if they are
        // nearer. The negated test also stops on a NaN position.
        if (!(noteLayer->getNotePositionY(note, time, noteSpeed) < 900.0f)) break;
        waitNoteList.pop_front();
        _addNote(note);
        if (note->getType() != NoteType::ChargeBegin) continue;
        // A whole ordinary hold enters at once.
        for (Note* linked = note->getNextNote(); linked != nullptr;
             linked = linked->getNextNote()) {
            auto found = std::find(waitNoteList.begin(), waitNoteList.end(), linked);
            // A linked note may already have left the waiting list; adding it again would put it
            // in activeNoteList twice.
            if (found == waitNoteList.end()) continue;
            waitNoteList.erase(found);
            _addNote(linked);
        }
    }
}

void MusicPlayManager::_addNote(Note* note) {
    activeNoteList.push_back(note);
    noteLayer->addNote(note);
}

void MusicPlayManager::_updateView() {
    if (foregroundLayer) {
        foregroundLayer->setScore(static_cast<int>(score));
        foregroundLayer->setGauge(gauge);
    }
    for (Note* note : activeNoteList) {
        const Note::State noteState = note->getState();
        if (noteState == Note::State::Remove || static_cast<int>(noteState) > 5) continue;
        if (noteState == Note::State::Stop) {
            // The held start slides towards its next point; the ratio is kept to 0..1 so the
            // note never overshoots (a late hit or a next point already due).
            if (Note* next = note->getNextNote()) {
                // With base 0.2, next position 0.6, a stop at 10.0 and the next point at 12.0,
                // time 10.5 gives ratio 0.25 and position 0.3. The hold judgements test the finger
                // against this position, so the slide also moves where the finger must be.
                const float base = note->getBasePosition();
                const float stopped = note->getStoppedTime();
                const float span = next->getTime() - stopped;
                float ratio = span > 0.0f ? (time - stopped) / span : 1.0f;
                ratio = std::min(std::max(ratio, 0.0f), 1.0f);
                note->setPosition(base + (next->getPosition() - base) * ratio);
            }
        }
        noteLayer->setNotePosition(note, time, noteSpeed);
    }
}

ResultData MusicPlayManager::_getResult() {
    ResultData result;
    result.musicId = musicData.id;
    result.noteId = noteId;
    result.clearType = _getClearType();
    result.score = static_cast<int>(score);
    result.maxCombo = maxCombo;
    result.perfectCount = perfectCount;
    result.greatCount = greatCount;
    result.goodCount = goodCount;
    result.missCount = badCount + missCount;
    result.fastCount = fastCount;
    result.slowCount = slowCount;
    result.gauge = gauge;
    result.rank = RankUtil::getRank(result.score);
    if (gauge > 0.0f && noteCount > 0) {
        // At level 100, 5 missed notes of 200 give 25 and an achievement of 85. Up to 1% missed
        // still yields 100, and from 10% on the floor of 10 applies.
        const float missed = static_cast<float>(badCount + missCount) /
                             static_cast<float>(noteCount) * static_cast<float>(achievementLevel) *
                             10.0f;
        result.achievement = std::min(std::max(110.0f - missed, 10.0f), 100.0f);
    } else if (gauge > 0.0f) {
        // No counted note: nothing was missed.
        result.achievement = 100.0f;
    }
    return result;
}

void MusicPlayManager::_saveAndShowResult() {
    const ResultData result = _getResult();
    // How the play went, in one line of the phone's log (the desktop host repeats it).
    static const char* const CLEAR_TYPES[] = {"none",       "failed",     "clear",
                                              "hard clear", "full combo", "all perfect"};
    const int clear = static_cast<int>(result.clearType);
    engine::SystemLog::print(
        engine::SystemLog::PRIORITY_INFO, "MusicPlay",
        "play of chart %d ended%s: score %d, %s, perfect %d, great %d, good %d, miss %d, "
        "max combo %d",
        result.noteId, isAutoPlay ? " (auto play, not saved)" : "", result.score,
        clear >= 0 && clear <= 5 ? CLEAR_TYPES[clear] : "?", result.perfectCount, result.greatCount,
        result.goodCount, result.missCount, result.maxCombo);
    if (isAutoPlay) {
        _endResult();
        return;
    }
    _showResult(result);
}

// Reached from a retired play, from auto play and from endResult(). The state changes before the
// callback, so later updates do nothing.
void MusicPlayManager::_endResult() {
    state = Leaving;
    if (onLeave) onLeave();
}

}  // namespace murex
