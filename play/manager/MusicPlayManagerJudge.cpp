// The judgement of a running frame: timeouts, touch matching by lane, the windows of each
// note kind, holds, chains, wide notes and auto play.
#include <cmath>

#include "play/manager/MusicPlayManager.h"
#include "play/manager/MusicPlaySoundManager.h"
#include "play/manager/TouchManager.h"
#include "play/notes/Note.h"
#include "play/views/ChargeMiddleNoteNode.h"
#include "play/views/NoteLayer.h"

namespace murex {

namespace {
// Extras handed to TouchManager's lane tests, in the same unit as note widths: positive for holds,
// negative for chains.
constexpr float HOLD_EXTRA = 0.015f;
constexpr float CHAIN_EXTRA = -0.03f;
// Seconds. Auto play hits a note this long after its time, and a touched chain note may leave this
// long before its time.
constexpr float AUTO_DELAY = 0.007f;
// The windows of a hold end, twice the others'.
constexpr float HOLD_END_PERFECT = 0.09f;
constexpr float HOLD_END_GREAT = 0.18f;
constexpr float HOLD_END_GOOD = 0.24f;
constexpr float HOLD_END_BAD = 0.3f;

// The judgement of a distance from the note's time in one row of windows; a Miss past them.
JudgeType inWindows(float d, float perfect, float great, float good, float bad) {
    // The limits must ascend, and each is exclusive: a distance equal to the Great limit is
    // already Good.
    if (d < perfect) return JudgeType::Perfect;
    if (d < great) return JudgeType::Great;
    if (d < good) return JudgeType::Good;
    if (d < bad) return JudgeType::Bad;
    return JudgeType::Miss;
}

// Depends on the order of the enum. Bad is not a hit, so callers that let a Bad remove the note
// test for it separately.
bool isHit(JudgeType judge) { return judge >= JudgeType::Good && judge <= JudgeType::Perfect; }

// Half of the width beyond 0.05: a note 0.25 wide gets 0.1, and one 0.05 wide gets nothing.
float wideExtra(const Note* note) { return (note->getWidth() - 0.05f) * 0.5f; }

bool isMiddle(NoteType type) {
    return type == NoteType::ChainMiddle || type == NoteType::ChargeMiddle;
}
}  // namespace

// Only measures; the counting is left to _judgeNote. None means the touch is not taken as meant
// for this note.
JudgeType MusicPlayManager::_judgeTiming(Note* note, FastSlowType& fastSlow) const {
    fastSlow = FastSlowType::None;
    const float d = std::fabs(note->getTime() - time);
    const NoteType type = note->getType();
    JudgeType judge = JudgeType::None;
    if (type == NoteType::ChainBegin || type == NoteType::ChainPoint ||
        type == NoteType::ChainEnd) {
        // These chain notes know no partial result: within 0.09 s they are Perfect, otherwise
        // untouched, and they never report fast or slow.
        return d < JUDGE_GREAT ? JudgeType::Perfect : JudgeType::None;
    }
    if (type == NoteType::ChargeEnd) {
        // A Miss stays a Miss here, however far off, because letting go of a hold half a second
        // early must end it. The same distance on a tap note becomes None below.
        judge = inWindows(d, HOLD_END_PERFECT, HOLD_END_GREAT, HOLD_END_GOOD, HOLD_END_BAD);
    } else {
        judge = inWindows(d, JUDGE_PERFECT, JUDGE_GREAT, JUDGE_GOOD, JUDGE_BAD);
        // Too far from the note to be meant for it.
        if (judge == JudgeType::Miss && d >= JUDGE_POOR) judge = JudgeType::None;
    }
    if (judge == JudgeType::Great || judge == JudgeType::Good || judge == JudgeType::Bad) {
        // A note time still ahead of the clock means the player was early: note 10.00 hit at 9.94
        // is 0.06 off, a Great and Fast.
        fastSlow = note->getTime() > time ? FastSlowType::Fast : FastSlowType::Slow;
    }
    return judge;
}

// Judges and also counts, so call it only once the touch has matched: even a None is passed on to
// _updateStatus. Middle points are not counted here, which lets _judgeChargeMid call it frame
// after frame and count the point itself.
JudgeType MusicPlayManager::_judgeNote(Note* note) {
    const bool counted = !isMiddle(note->getType());
    if (isAutoPlay) {
        // A note at 10.000 is hit on the first frame whose clock has reached 10.007.
        if (static_cast<double>(time) - AUTO_DELAY < static_cast<double>(note->getTime())) {
            return JudgeType::None;
        }
        if (counted) {
            _updateStatus(note->getPosition(), JudgeType::Perfect, FastSlowType::None, false);
        }
        return JudgeType::Perfect;
    }
    FastSlowType fastSlow = FastSlowType::None;
    const JudgeType judge = _judgeTiming(note, fastSlow);
    if (counted) _updateStatus(note->getPosition(), judge, fastSlow, note->isChain(false));
    return judge;
}

// A null start is allowed and does nothing. Notes are only marked, not taken out of a list: _judge
// removes them when it meets them in activeNoteList. The link is read before setRemove, so the
// walk does not depend on what marking does to a note.
void MusicPlayManager::_breakChain(Note* from) {
    for (Note* linked = from; linked != nullptr;) {
        Note* next = linked->getNextNote();
        linked->setRemove(JudgeType::Miss);
        _updateStatus(linked->getPosition(), JudgeType::BadChained, FastSlowType::None, false);
        linked = next;
    }
}

void MusicPlayManager::_removeFromActive(std::list<Note*>::iterator& it) {
    Note* note = *it;
    // Taken before the splice: afterwards the iterator belongs to endNoteList, and stepping it
    // would walk the wrong list. The caller's iterator is moved on here, so the caller must not
    // advance it again.
    auto next = std::next(it);
    endNoteList.splice(endNoteList.end(), activeNoteList, it);
    it = next;
    const JudgeType judge = note->getJudge();
    const NoteType type = note->getType();
    const bool heldStart =
        (type == NoteType::ChargeBegin || type == NoteType::WideChargeBegin) && note->getStopped();
    // A start that was being held also leaves with the effect when its judgement is Bad or lower
    // in the enum, as when its end timed out and it was marked None.
    if (isHit(judge) || (judge <= JudgeType::Bad && heldStart)) {
        noteLayer->removeNoteWithEffect(note);
    } else {
        noteLayer->removeNote(note);
    }
}

// Walks the active notes once. The handlers only change states, and the list itself shrinks only
// in _removeFromActive, which keeps the iteration valid even when one note marks others. A note
// hit in this pass therefore leaves in the next frame, while linked notes further down the list
// can still leave in this one.
void MusicPlayManager::_judge() {
    for (auto it = activeNoteList.begin(); it != activeNoteList.end();) {
        Note* note = *it;
        const NoteType type = note->getType();
        const Note::State noteState = note->getState();

        if (noteState == Note::State::PreRemove) {
            // An early touched chain note waits here for its time: touched at 9.95 for 10.00, it
            // is marked for removal once the clock passes 9.993.
            if (note->getTime() - time < AUTO_DELAY) {
                if (note->isChain(true)) soundManager->addSeCommand();
                note->setState(Note::State::Remove);
            }
            ++it;
            continue;
        }
        if (noteState == Note::State::Remove) {
            _removeFromActive(it);
            continue;
        }
        // A start in state Stop is left out on purpose: its own time has passed while it is held,
        // and it would otherwise time out in mid-hold.
        if (noteState == Note::State::Normal || noteState == Note::State::PreJudgeWait ||
            noteState == Note::State::JudgeWait) {
            // A note at 10.00 expires once the clock passes 10.15. This also cuts the late side of
            // a hold end, whose wider windows then matter only for early releases: a late one is
            // Perfect or Great, or it times out.
            if (note->getTime() < time - JUDGE_BAD) {
                if (type == NoteType::ChargeBegin || type == NoteType::ChargeMiddle ||
                    type == NoteType::WideChargeBegin) {
                    Note* held = note->getPrevNote();
                    if (note->getNextNote()) {
                        for (Note* linked = note->getNextNote(); linked != nullptr;) {
                            Note* next = linked->getNextNote();
                            linked->setRemove(JudgeType::Miss);
                            _updateStatus(note->getPosition(), JudgeType::BadChained,
                                          FastSlowType::None, false);
                            linked = next;
                        }
                    }
                    // A middle point missed behind a held start ends the hold: the start
                    // has nothing left to slide to, and would otherwise stay for ever.
                    if (type == NoteType::ChargeMiddle && held != nullptr &&
                        held->getState() == Note::State::Stop) {
                        held->setRemove(held->getJudge());
                    }
                } else if (type == NoteType::ChargeEnd || type == NoteType::WideChargeEnd) {
                    // The start is still held at this point, since a missed start would have
                    // marked this end already. It has to go too, having no further point to slide
                    // to.
                    if (Note* prev = note->getPrevNote()) prev->setRemove(JudgeType::None);
                }
                note->setRemove(JudgeType::Miss);
                // ChainMiddle is not part of noteCount, so its timeout is not counted either.
                if (type != NoteType::ChainMiddle) {
                    _updateStatus(note->getPosition(), JudgeType::Miss, FastSlowType::None, false);
                }
                continue;  // looked at again at once: it leaves by the removal step
            }
        }
        switch (type) {
            case NoteType::Normal:
                _judgeNormal(note);
                break;
            case NoteType::ChargeBegin:
                _judgeChargeBegin(note, 0.0f);
                break;
            case NoteType::ChargeEnd:
                _judgeChargeEnd(note, HOLD_EXTRA);
                break;
            case NoteType::ChargeMiddle:
                _judgeChargeMid(note);
                break;
            case NoteType::ChainBegin:
            case NoteType::ChainPoint:
            case NoteType::ChainEnd:
            case NoteType::ChainMiddle:
                _judgeChain(note);
                break;
            case NoteType::Wide:
                _judgeWide(note);
                break;
            case NoteType::WideChargeBegin:
                _judgeChargeBegin(note, wideExtra(note));
                break;
            case NoteType::WideChargeEnd:
                _judgeChargeEnd(note, wideExtra(note) + HOLD_EXTRA);
                break;
            default:
                break;
        }
        ++it;
    }

    // Due from 5 ms ahead of its time. Only the front is examined, so a later note in front would
    // hold back those behind it. Speed changes simply move on to endNoteList.
    while (!soundNoteList.empty() && soundNoteList.front()->getTime() - time <= 0.005f) {
        Note* note = soundNoteList.front();
        if (note->getType() == NoteType::BgmStart) soundManager->addPlayCommand(note->getTag());
        endNoteList.splice(endNoteList.end(), soundNoteList, soundNoteList.begin());
    }
}

void MusicPlayManager::_judgeNormal(Note* note) {
    if (!isAutoPlay && !touchManager->isTouchBegin(note->getPosition(), 0.0f)) return;
    const JudgeType judge = _judgeNote(note);
    // After a Miss or None the note stays active, to be hit by a later touch or to time out. A
    // Miss here comes from an early touch, 0.15 to 0.2 s ahead, because the timeout takes late
    // notes first.
    if (isHit(judge) || judge == JudgeType::Bad) note->setRemove(judge);
}

void MusicPlayManager::_judgeWide(Note* note) {
    if (!isAutoPlay && !touchManager->isTouchBegin(note->getPosition(), wideExtra(note))) return;
    const JudgeType judge = _judgeNote(note);
    if (isHit(judge) || judge == JudgeType::Bad) note->setRemove(judge);
}

void MusicPlayManager::_judgeChargeBegin(Note* note, float extra) {
    // Already held: a second touch must not judge the start again.
    if (note->getState() == Note::State::Stop) return;
    if (!isAutoPlay && !touchManager->isTouchBegin(note->getPosition(), extra)) return;
    const JudgeType judge = _judgeNote(note);
    if (isHit(judge)) {
        // The judgement is kept on the start and handed to setRemove when the hold ends. The next
        // point ignores the finger until setPreJudgeWait arms it.
        note->setJudge(judge);
        note->setStop(time);
        if (Note* next = note->getNextNote()) next->setPreJudgeWait();
        noteLayer->playEffect(note, nullptr);
    } else if (judge == JudgeType::Bad) {
        // Read before the start is marked. A Bad start on a hold with two middle points and an end
        // counts one Bad and three BadChained.
        Note* next = note->getNextNote();
        note->setRemove(JudgeType::Miss);
        _breakChain(next);
    }
}

void MusicPlayManager::_judgeChargeMid(Note* note) {
    if (note->getState() == Note::State::PreJudgeWait) {
        // Costs one pass, so a point is never judged in the same pass that armed it.
        note->setJudgeWait();
        return;
    }
    if (note->getState() != Note::State::JudgeWait) return;
    Note* start = note->getPrevNote();
    if (start == nullptr) return;
    // Tested at the start's current, sliding position, not at this point's own. When the finger is
    // lost, the start keeps its earned judgement, one Miss is counted, and this point and those
    // after it count as BadChained.
    if (!isAutoPlay && !touchManager->isTouchStay(start->getPosition(), false, HOLD_EXTRA)) {
        start->setRemove(start->getJudge());
        _updateStatus(start->getPosition(), JudgeType::Miss, FastSlowType::None, false);
        _breakChain(note);
        return;
    }
    // Waits until the point is within the Perfect window, so a held finger passes it from 0.045 s
    // before its time.
    if (_judgeNote(note) != JudgeType::Perfect) return;
    _updateStatus(note->getPosition(), JudgeType::Perfect, FastSlowType::None, false);
    Note* next = note->getNextNote();
    note->setRemove(JudgeType::Perfect);
    // The start slides on from here, towards the point after this one.
    start->setBasePosition(note->getPosition());
    start->setPosition(note->getPosition());
    start->setNextNote(next);
    // Restarts the slide from now. With the old stop at 10.0, a point passed at 11.0 and the next
    // at 12.0, the ratio would begin at 0.5 and the note would jump halfway.
    start->setStoppedTime(time);
    if (next != nullptr) {
        // Later points find the held start through this link, so it must skip the point just
        // passed.
        next->setPrevNote(start);
        next->setPreJudgeWait();
    }
    if (auto* view = static_cast<ChargeMiddleNoteNode*>(noteLayer->getNode(note))) {
        view->setMidSpriteVisible(false);
    }
}

// Ends the hold on release. The finger is looked for at the start's position, which has slid along
// with the hold.
void MusicPlayManager::_judgeChargeEnd(Note* note, float extra) {
    if (note->getState() == Note::State::PreJudgeWait) {
        note->setJudgeWait();
        return;
    }
    if (note->getState() != Note::State::JudgeWait) return;
    Note* start = note->getPrevNote();
    if (start == nullptr) return;
    JudgeType judge = JudgeType::None;
    if (isAutoPlay) {
        judge = _judgeNote(note);
        if (judge == JudgeType::None || judge == JudgeType::BadChained) return;
    } else {
        // Still holding is no judgement yet, even past the end's time; a finger never lifted runs
        // into the timeout in _judge.
        if (touchManager->isTouchStay(start->getPosition(), false, extra)) return;
        if (!touchManager->isTouchEnd(start->getPosition(), extra)) {
            // The finger left the hold without coming up near it.
            _updateStatus(note->getPosition(), JudgeType::Miss, FastSlowType::None, false);
            judge = JudgeType::Miss;
        } else {
            // The release is judged by its time: for a ChargeEnd at 12.00, letting go at 11.80 is
            // 0.2 off, a Good and Fast. _judgeNote has counted the result, so nothing is added
            // here.
            judge = _judgeNote(note);
        }
    }
    note->setRemove(judge);
    start->setRemove(start->getJudge());
}

void MusicPlayManager::_judgeChain(Note* note) {
    // A resting finger counts as well as a new touch, so a chain can be followed by sliding.
    if (!isAutoPlay && !touchManager->isTouchBegin(note->getPosition(), CHAIN_EXTRA) &&
        !touchManager->isTouchStay(note->getPosition(), true, CHAIN_EXTRA)) {
        return;
    }
    const JudgeType judge = _judgeNote(note);
    if (isHit(judge)) {
        // Touched at 9.995 for 10.00, the note goes at once; touched at 9.95, it is parked in
        // PreRemove and _judge sounds and removes it later. Auto play hits after the note's time
        // and so takes the first branch.
        if (note->getTime() - time < AUTO_DELAY) {
            if (note->getType() != NoteType::ChainMiddle) soundManager->addSeCommand();
            note->setRemove(judge);
        } else {
            note->setPreRemove(judge);
        }
    } else if (judge == JudgeType::Bad) {
        // Reached by ChainMiddle alone, which goes through the ordinary windows; the other chain
        // notes get Perfect or None.
        note->setRemove(JudgeType::Bad);
    }
}

}  // namespace murex
