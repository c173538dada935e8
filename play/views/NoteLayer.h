#pragma once

#include <array>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"
#include "play/notes/NoteType.h"

namespace engine {
class Sprite;
}

namespace murex {

class Note;
class NoteNode;

// The node of the play scene on which the notes move. It shows each playable note of the
// field with a view taken from the pool of its kind, places it from the note's lane position
// and scaled time (x = position x 800 + 80, y = 100 + (scaledTime - scaled(t)) x speed), bends
// and stretches hold bars towards the next point, draws one line between the outer notes of
// every simultaneous group, and gives views back to their pools, after their judgement effect
// when asked. It decides nothing about timing or judgement: the play controller calls it.
//
// Ownership: the layer owns its views and lines as children; they are never destroyed during
// a play, only hidden and shown again, so a pool grows to the largest number of notes of its
// kind on the field at once. Notes are not owned: the controller keeps every note alive for
// the layer's life. Everything on the layer carries camera flag 4 (the perspective camera).
// Main thread only.
//
// Decisions: the group lines are pooled from init too (COINCIDENT_LINE_BUFFER_SIZE), so that
// a warmed play makes no node at all; operations on a note without a view (a kind without one, or a
// note already given back) do nothing; play times past the last scroll-speed entry keep its scale.
class NoteLayer : public engine::Node, public CreateFunc<NoteLayer> {
public:
    using CreateFunc<NoteLayer>::create;

    static constexpr int NOTE_NORMAL_BUFFER_SIZE = 30;
    static constexpr int NOTE_CHAIN_BUFFER_SIZE = 50;
    static constexpr int NOTE_CHAIN_MIDDLE_BUFFER_SIZE = 100;
    static constexpr int NOTE_CHARGE_BEGIN_BUFFER_SIZE = 5;
    static constexpr int NOTE_CHARGE_MIDDLE_BUFFER_SIZE = 10;
    static constexpr int NOTE_CHARGE_END_BUFFER_SIZE = 5;
    static constexpr int NOTE_WIDE_BUFFER_SIZE = 30;
    static constexpr int NOTE_WIDE_CHARGE_BEGIN_BUFFER_SIZE = 5;
    static constexpr int NOTE_WIDE_CHARGE_END_BUFFER_SIZE = 5;
    static constexpr int COINCIDENT_LINE_BUFFER_SIZE = 30;
    static constexpr unsigned short CAMERA_FLAG = 4;
    static constexpr float LANE_WIDTH = 800.0f;
    static constexpr float LANE_LEFT = 80.0f;
    static constexpr float WIDE_WIDTH = 940.0f;

    // Fills the pools; true.
    bool init() override;

    // From the chart's scroll-speed list (sorted by time, starting at 0); once, before play.
    void calculateTimeScaleMap(const std::vector<std::pair<float, float>>& list);
    // The y at which the note is drawn at play time t and speed v (pixels per second of
    // scaled time). Play time only moves forward: the map's cursor follows it.
    float getNotePositionY(Note* note, float time, float speed);

    void addNote(Note* note);
    void setNotePosition(Note* note, const float& time, const float& speed);
    // Gives the view back at once.
    void removeNote(Note* note);
    // Plays the view's effect for the note's judgement; the view goes back when it ends.
    void removeNoteWithEffect(Note* note);
    void playEffect(Note* note, std::function<void()> onEnd);
    NoteNode* getNode(Note* note) const;
    void removeNote(int tag, NoteType type);

    // Idle views of the kind of the type (for tests and the pool figures).
    size_t getPoolSize(NoteType type) const;
    size_t getLinePoolSize() const { return linePool.size(); }
    // Views lent to notes now (linear; for tests).
    size_t getActiveViewCount() const;
    engine::Sprite* getLine(int leftTag) const;

private:
    friend class CreateFunc<NoteLayer>;
    NoteLayer() = default;

    enum Kind {
        Tap,
        Chain,
        ChainMiddle,
        ChargeBegin,
        ChargeMiddle,
        ChargeEnd,
        Wide,
        WideChargeBegin,
        WideChargeEnd,
        KIND_COUNT,
        NO_VIEW = -1
    };
    struct TimeScale {
        float time;
        float scaledStart;
        float scale;
    };

    static int _kindOf(NoteType type);
    NoteNode* _createView(int kind);
    float _scaled(float time);
    float _x(const Note* note) const;
    engine::Sprite* _createLine();
    void _addCoincidentLine(Note* note);
    void _removeCoincidentLine(Note* note);
    void _removeCoincidentLine(int tag);

    std::array<std::deque<NoteNode*>, KIND_COUNT> pools;
    std::unordered_map<int, NoteNode*> viewMap;
    std::deque<engine::Sprite*> linePool;
    std::unordered_map<int, engine::Sprite*> lineMap;
    std::vector<TimeScale> timeScaleMap;
    size_t timeScaleCursor = 0;  // the front of the map; only moves forward
};

}  // namespace murex
