/*
 * Turns note data into moving pictures on the play field. A note is lent a view by addNote, moved
 * by repeated setNotePosition calls, and parted from it by one of the remove calls, which put the
 * view back into the pool of its kind. Two maps keyed by note tag record which view and which
 * group line are lent out; an entry is set to null, not erased, when its view or line goes back.
 * Heights come from scaled time, so calculateTimeScaleMap has to run before notes are placed if
 * the scroll speed changes during the chart.
 */
#include "play/views/NoteLayer.h"

#include <cmath>

#include "library/LayoutUtil.h"
#include "platform/engine/nodes/Sprite.h"
#include "play/manager/MusicPlayManager.h"
#include "play/notes/Note.h"
#include "play/views/ChainMiddleNoteNode.h"
#include "play/views/ChainNoteNode.h"
#include "play/views/ChargeBeginNoteNode.h"
#include "play/views/ChargeEndNoteNode.h"
#include "play/views/ChargeMiddleNoteNode.h"
#include "play/views/NormalNoteNode.h"
#include "play/views/WideChargeBeginNoteNode.h"
#include "play/views/WideNoteNode.h"

namespace murex {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr float LINE_INSET = 35.0f;  // half an ordinary note

bool isWide(NoteType type) {
    return type == NoteType::Wide || type == NoteType::WideChargeBegin ||
           type == NoteType::WideChargeEnd || type == NoteType::WideChargeMiddle;
}
}  // namespace

// The three chain types share one kind and so one pool. A type without a case, such as
// WideChargeMiddle, yields NO_VIEW, which is -1 and must be tested before it is used as a pool
// index.
int NoteLayer::_kindOf(NoteType type) {
    switch (type) {
        case NoteType::Normal:
            return Tap;
        case NoteType::ChainBegin:
        case NoteType::ChainPoint:
        case NoteType::ChainEnd:
            return Chain;
        case NoteType::ChainMiddle:
            return ChainMiddle;
        case NoteType::ChargeBegin:
            return ChargeBegin;
        case NoteType::ChargeMiddle:
            return ChargeMiddle;
        case NoteType::ChargeEnd:
            return ChargeEnd;
        case NoteType::Wide:
            return Wide;
        case NoteType::WideChargeBegin:
            return WideChargeBegin;
        case NoteType::WideChargeEnd:
            return WideChargeEnd;
        default:
            return NO_VIEW;
    }
}

// The new view is already a child of the layer but in neither a pool nor the map; the caller has
// to file it in one of them, or it can't be found again.
NoteNode* NoteLayer::_createView(int kind) {
    NoteNode* view = nullptr;
    switch (kind) {
        case Tap:
            view = NormalNoteNode::create();
            break;
        case Chain:
            view = ChainNoteNode::create();
            break;
        case ChainMiddle:
            view = ChainMiddleNoteNode::create();
            break;
        case ChargeBegin:
            view = ChargeBeginNoteNode::create();
            break;
        case ChargeMiddle:
            view = ChargeMiddleNoteNode::create();
            break;
        case ChargeEnd:
            view = ChargeEndNoteNode::create();
            break;
        case Wide:
            view = WideNoteNode::create();
            break;
        case WideChargeBegin:
            view = WideChargeBeginNoteNode::create();
            break;
        case WideChargeEnd:
            view = WideChargeEndNoteNode::create();
            break;
        default:
            return nullptr;
    }
    if (view == nullptr) return nullptr;
    addChild(view, 1);
    view->setCameraMask(CAMERA_FLAG, true);
    return view;
}

bool NoteLayer::init() {
    if (!engine::Node::init()) return false;
    // The sizes are read by Kind value, so their order must match the enum. A new kind needs an
    // entry here, a case in _kindOf and one in _createView.
    const int sizes[KIND_COUNT] = {
        NOTE_NORMAL_BUFFER_SIZE,         NOTE_CHAIN_BUFFER_SIZE,
        NOTE_CHAIN_MIDDLE_BUFFER_SIZE,   NOTE_CHARGE_BEGIN_BUFFER_SIZE,
        NOTE_CHARGE_MIDDLE_BUFFER_SIZE,  NOTE_CHARGE_END_BUFFER_SIZE,
        NOTE_WIDE_BUFFER_SIZE,           NOTE_WIDE_CHARGE_BEGIN_BUFFER_SIZE,
        NOTE_WIDE_CHARGE_END_BUFFER_SIZE};
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        for (int i = 0; i < sizes[kind]; ++i) {
            NoteNode* view = _createView(kind);
            if (view == nullptr) return false;
            view->setVisible(false);
            pools[static_cast<size_t>(kind)].push_back(view);
        }
    }
    for (int i = 0; i < COINCIDENT_LINE_BUFFER_SIZE; ++i) {
        engine::Sprite* line = _createLine();
        line->setVisible(false);
        linePool.push_back(line);
    }
    // _scaled reads an entry without testing for an empty map, so this neutral one (scale 1 from
    // time 0) keeps scaled time equal to play time until a list is given.
    timeScaleMap.push_back({0.0f, 0.0f, 1.0f});
    return true;
}

// Each entry stores the scaled time reached at its start, so a lookup needs only one segment. With
// the list (0, 1), (10, 2), (15, 0.5) the starts become 0, 10 and 20; play time 17 then gives 20 +
// 2 x 0.5 = 21.
void NoteLayer::calculateTimeScaleMap(const std::vector<std::pair<float, float>>& list) {
    timeScaleMap.clear();
    timeScaleCursor = 0;
    float prevTime = 0.0f;
    float prevScale = 1.0f;
    float sum = 0.0f;
    for (const auto& entry : list) {
        sum = sum + (entry.first - prevTime) * prevScale;
        timeScaleMap.push_back({entry.first, sum, entry.second});
        prevTime = entry.first;
        prevScale = entry.second;
    }
    if (timeScaleMap.empty()) timeScaleMap.push_back({0.0f, 0.0f, 1.0f});
}

float NoteLayer::_scaled(float time) {
    // A time equal to the next entry's start already moves on to that entry. The cursor stays
    // where it stops, so a whole play walks the map once instead of searching it for every note.
    while (timeScaleCursor + 1 < timeScaleMap.size() &&
           !(time < timeScaleMap[timeScaleCursor + 1].time)) {
        ++timeScaleCursor;
    }
    const TimeScale& first = timeScaleMap[timeScaleCursor];
    return first.scaledStart + (time - first.time) * first.scale;
}

float NoteLayer::_x(const Note* note) const { return note->getPosition() * LANE_WIDTH + LANE_LEFT; }

float NoteLayer::getNotePositionY(Note* note, float time, float speed) {
    // A note with scaled time 22, seen at scaled time 21 with speed 600, stands 600 above the
    // judge line; it reaches the line when both times are equal.
    return MusicPlayManager::JUDGE_LINE_Y + (note->getScaledTime() - _scaled(time)) * speed;
}

void NoteLayer::addNote(Note* note) {
    const int kind = _kindOf(note->getType());
    if (kind == NO_VIEW) return;
    auto& pool = pools[static_cast<size_t>(kind)];
    NoteNode* view = nullptr;
    if (!pool.empty()) {
        view = pool.front();
        pool.pop_front();
    } else {
        // An empty pool makes the layer create one more view. It joins the pool when the note
        // gives it back, which is how a pool grows.
        view = _createView(kind);
        if (view == nullptr) return;
    }
    view->setVisible(true);
    // A pooled view still has the width of its last note, so it is set anew for each wide note;
    // width 0.5 gives 470.
    if (isWide(note->getType())) view->setWidth(note->getWidth() * WIDE_WIDTH);
    view->setLocalZOrder(note->getType() == NoteType::ChargeEnd ? 2 : 1);
    // Besides choosing the picture, this shows again what the last effect of the reused view has
    // hidden.
    view->setNoteType(note->getCoincident());
    viewMap[note->getTag()] = view;
    if (note->getCoincidentX() >= 0.0f &&
        (note->getRightNote() != nullptr || note->getLeftNote() != nullptr)) {
        _addCoincidentLine(note);
    }
}

engine::Sprite* NoteLayer::_createLine() {
    engine::Sprite* line =
        vexelLib::LayoutUtil::createSprite(this, "music_play_coincident_line.png", 0);
    line->setCameraMask(CAMERA_FLAG, true);
    line->setAnchorPoint({0.0f, 0.5f});
    return line;
}

// The line runs between the facing edges of the outer notes; where a neighbour is missing, the
// note itself is that end. Wide notes are inset by half their own width, others by LINE_INSET. For
// two taps at positions 0 and 1 the centres are 80 and 880, so the line goes from 115 to 845.
void NoteLayer::_addCoincidentLine(Note* note) {
    engine::Sprite* line = nullptr;
    if (!linePool.empty()) {
        line = linePool.front();
        linePool.pop_front();
        line->setVisible(true);
    } else {
        line = _createLine();
    }
    const Note* left = note->getLeftNote() ? note->getLeftNote() : note;
    const Note* right = note->getRightNote() ? note->getRightNote() : note;
    const float x1 = isWide(left->getType()) ? _x(left) + left->getWidth() * WIDE_WIDTH * 0.5f
                                             : _x(left) + LINE_INSET;
    const float x2 = isWide(right->getType()) ? _x(right) - right->getWidth() * WIDE_WIDTH * 0.5f
                                              : _x(right) - LINE_INSET;
    const float width = line->getContentSize().width;
    // The sprite is anchored at its left edge, so stretching it to x2 - x1 leaves its start at x1.
    // A picture without width would divide by zero and gets scale 0 instead.
    line->setScaleX(width > 0.0f ? (x2 - x1) / width : 0.0f);
    line->setPositionX(x1);
    // Filed under this note's tag, because setNotePosition moves the line to the height of this
    // note's view.
    lineMap[note->getTag()] = line;
}

void NoteLayer::setNotePosition(Note* note, const float& time, const float& speed) {
    NoteNode* view = getNode(note);
    if (view == nullptr) return;
    switch (note->getState()) {
        case Note::State::Normal:
        case Note::State::PreJudgeWait:
        case Note::State::JudgeWait:
        case Note::State::PreRemove:
            view->setPosition(_x(note), getNotePositionY(note, time, speed));
            break;
        // A stopped note keeps its height and follows only its lane position, while the next point
        // of a hold still comes down towards it.
        case Note::State::Stop:
            _removeCoincidentLine(note);
            view->setPositionX(_x(note));
            break;
        case Note::State::Remove:
            _removeCoincidentLine(note);
            break;
        default:
            break;
    }
    const NoteType type = note->getType();
    if ((type == NoteType::ChargeBegin || type == NoteType::ChargeMiddle ||
         type == NoteType::WideChargeBegin) &&
        note->getNextNote() != nullptr) {
        Note* next = note->getNextNote();
        const float tx = _x(next);
        const float ty = getNotePositionY(next, time, speed);
        // Measured from the view, not from the note's computed place, so the bar of a stopped
        // begin starts where the view really stands and shortens as the next point approaches.
        // This needs the view to be moved first, as the switch above does.
        const double dx = static_cast<double>(tx) - view->getPositionX();
        const double dy = static_cast<double>(ty) - view->getPositionY();
        const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (type == NoteType::ChargeBegin) {
            // The casts hold because _kindOf gives each of these types a pool of its own, filled
            // with just that class.
            static_cast<ChargeBeginNoteNode*>(view)->setChargeHeight(length);
        } else if (type == NoteType::ChargeMiddle) {
            static_cast<ChargeMiddleNoteNode*>(view)->setChargeHeight(length);
        } else {
            static_cast<WideChargeBeginNoteNode*>(view)->setChargeHeight(length);
        }
        // atan2 counts anticlockwise from the right, node rotation clockwise from upright. A next
        // point straight above gives -90 + 90 = 0; one at dx 300, dy 400 gives length 500 and
        // about -53 + 90 = 37 degrees.
        view->setRotation(static_cast<float>(std::atan2(dy, dx) / -PI * 180.0 + 90.0));
    } else if ((type == NoteType::ChargeEnd || type == NoteType::WideChargeEnd) &&
               note->getPrevNote() != nullptr) {
        NoteNode* prev = getNode(note->getPrevNote());
        if (prev != nullptr) {
            const double dx = static_cast<double>(prev->getPositionX()) - view->getPositionX();
            const double dy = static_cast<double>(prev->getPositionY()) - view->getPositionY();
            // The end is turned away from the previous point: with that point straight below,
            // atan2 is -90 and the result 90 + 270 = 360, which is upright. Without a previous
            // view the rotation stays as it was.
            view->setRotation(static_cast<float>(std::atan2(dy, dx) / -PI * 180.0 + 270.0));
        }
    }
    auto line = lineMap.find(note->getTag());
    if (line != lineMap.end() && line->second != nullptr) {
        line->second->setPositionY(view->getPositionY());
    }
}

void NoteLayer::removeNote(Note* note) {
    _removeCoincidentLine(note);
    removeNote(note->getTag(), note->getType());
}

void NoteLayer::removeNote(int tag, NoteType type) {
    auto found = viewMap.find(tag);
    if (found == viewMap.end() || found->second == nullptr) return;
    NoteNode* view = found->second;
    // Nulling the entry makes a second removal of the same tag return early; otherwise the view
    // would enter the pool twice and be lent to two notes.
    found->second = nullptr;
    const int kind = _kindOf(type);
    if (kind != NO_VIEW) pools[static_cast<size_t>(kind)].push_back(view);
    view->setVisible(false);
}

// The group line goes at once, but the view stays in the map until the effect ends, so getNode
// still finds it meanwhile. The callback carries tag and type instead of the note. With a
// judgement that has no flash, a tap view is back in its pool before this returns.
void NoteLayer::removeNoteWithEffect(Note* note) {
    if (getNode(note) == nullptr) return;
    const int tag = note->getTag();
    const NoteType type = note->getType();
    _removeCoincidentLine(note);
    playEffect(note, [this, tag, type]() { removeNote(tag, type); });
}

// Without a view, onEnd is dropped and not called, so a caller can't count on it for notes of a
// kind that has none.
void NoteLayer::playEffect(Note* note, std::function<void()> onEnd) {
    NoteNode* view = getNode(note);
    if (view == nullptr) return;
    view->playEffect(note->getJudge(), std::move(onEnd));
}

NoteNode* NoteLayer::getNode(Note* note) const {
    if (note == nullptr) return nullptr;
    auto found = viewMap.find(note->getTag());
    return found == viewMap.end() ? nullptr : found->second;
}

// A line may be filed under a neighbour's tag, so both neighbours' tags are cleared as well as the
// note's own. Cutting their links back to this note keeps a neighbour added later from drawing a
// line to it.
void NoteLayer::_removeCoincidentLine(Note* note) {
    if (Note* right = note->getRightNote()) {
        _removeCoincidentLine(right->getTag());
        right->setLeftNote(nullptr);
    }
    if (Note* left = note->getLeftNote()) {
        _removeCoincidentLine(left->getTag());
        left->setRightNote(nullptr);
    }
    _removeCoincidentLine(note->getTag());
}

void NoteLayer::_removeCoincidentLine(int tag) {
    auto found = lineMap.find(tag);
    if (found == lineMap.end() || found->second == nullptr) return;
    engine::Sprite* line = found->second;
    found->second = nullptr;
    linePool.push_back(line);
    line->setVisible(false);
}

size_t NoteLayer::getPoolSize(NoteType type) const {
    const int kind = _kindOf(type);
    return kind == NO_VIEW ? 0 : pools[static_cast<size_t>(kind)].size();
}

size_t NoteLayer::getActiveViewCount() const {
    size_t count = 0;
    // Entries of returned views remain as null, so the size of the map would count past notes too.
    for (const auto& entry : viewMap) count += entry.second != nullptr ? 1 : 0;
    return count;
}

engine::Sprite* NoteLayer::getLine(int leftTag) const {
    auto found = lineMap.find(leftTag);
    return found == lineMap.end() ? nullptr : found->second;
}

}  // namespace murex
