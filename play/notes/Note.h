#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "play/notes/NoteType.h"
#include "play/types/JudgeType.h"

namespace murex {

// One timed object of a chart: a playable note or an event without a touch. A plain mutable
// record; it holds no reference to any view.
//
// Notes are made with new, or by the chart parser in a NoteBlock with the other notes of its
// chart, and destroyed one by one with Note::release by whoever took them over (the play
// controller), in any order. The links (next, prev, left, right) never own.
// Main thread only: the tag counter is process-wide and unguarded.
class NoteBlock;

class Note final {
public:
    enum class State : int32_t {
        Normal = 0,
        Stop = 1,  // a hold begin being held: it stays at the judgement line
        PreJudgeWait = 2,
        JudgeWait = 3,
        Remove = 4,  // judged, leaves the field
        PreRemove = 5,
    };

    // Position goes into both the base position and the position. The option is copied into
    // the width for the four wide kinds only. Takes the next tag of the process-wide counter.
    Note(const NoteType& type, const float& time, const float& position, const std::string& file,
         float option);

    // Destroys the note (a note of a block gives its slot back; the block goes with the last
    // of its notes); no note (null) is fine. Static so that releasing nothing never calls a
    // member function on null.
    static void release(Note* note);

    virtual NoteType getType() const { return _type; }
    virtual float getTime() const { return _time; }
    virtual void setTime(float time) { _time = time; }
    virtual float getScaledTime() const { return _scaledTime; }
    virtual void setScaledTime(float scaledTime) { _scaledTime = scaledTime; }
    virtual float getBasePosition() const { return _basePosition; }
    virtual void setBasePosition(float position) { _basePosition = position; }
    virtual float getPosition() const { return _position; }
    virtual void setPosition(float position) { _position = position; }
    virtual std::string getFile() const { return _file; }
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual float getWidth() const { return _width; }
    virtual void setWidth(float width) { _width = width; }
    virtual Note* getNextNote() const { return _nextNote; }
    virtual void setNextNote(Note* note) { _nextNote = note; }
    virtual Note* getPrevNote() const { return _prevNote; }
    virtual void setPrevNote(Note* note) { _prevNote = note; }
    virtual State getState() const { return _state; }
    virtual void setState(State state) { _state = state; }
    virtual float getStoppedTime() const { return _stoppedTime; }
    virtual void setStoppedTime(float time) { _stoppedTime = time; }
    virtual JudgeType getJudge() const { return _judge; }
    virtual void setJudge(JudgeType judge) { _judge = judge; }
    virtual bool getCoincident() const { return _coincident; }
    virtual void setCoincident(bool coincident) { _coincident = coincident; }
    virtual float getCoincidentX() const { return _coincidentX; }
    virtual void setCoincidentX(float x) { _coincidentX = x; }
    virtual Note* getLeftNote() const { return _leftNote; }
    virtual void setLeftNote(Note* note) { _leftNote = note; }
    virtual Note* getRightNote() const { return _rightNote; }
    virtual void setRightNote(Note* note) { _rightNote = note; }
    virtual bool getStopped() const { return _stopped; }
    virtual void setStopped(bool stopped) { _stopped = stopped; }
    virtual float getOption() const { return _option; }
    virtual void setOption(float option) { _option = option; }

    void setNormal() { _state = State::Normal; }
    void setStop(float time);
    void setPreJudgeWait() { _state = State::PreJudgeWait; }
    void setJudgeWait() { _state = State::JudgeWait; }
    // Judged: the neighbours forget this note, but its own next and prev keep their values.
    void setRemove(JudgeType judge);
    void setPreRemove(JudgeType judge);
    void setTimeOffset(float offset) { _time += offset; }

    // True for chain begin and points; for a generated middle point, !exceptMiddle.
    bool isChain(bool exceptMiddle) const;
    // Ordinary holds only, not the wide ones.
    bool isLong() const;
    bool isNormal() const { return _type == NoteType::Normal; }

private:
    friend class NoteBlock;
    // Only release destroys a note: it alone knows whether the note lives in a block.
    ~Note() = default;

    void _cutFromNeighbours();

    NoteType _type;
    float _time;
    float _scaledTime = 0.0f;
    float _basePosition;
    float _position;
    std::string _file;
    int32_t _tag;
    float _width = 0.0f;
    Note* _nextNote = nullptr;
    Note* _prevNote = nullptr;
    State _state = State::Normal;
    float _stoppedTime = 0.0f;
    JudgeType _judge = JudgeType::None;
    bool _coincident = false;
    float _coincidentX = -1.0f;  // negative: no group line starts here
    Note* _leftNote = nullptr;
    Note* _rightNote = nullptr;
    bool _stopped = false;
    float _option;
    NoteBlock* _block = nullptr;  // the storage the note lives in; null when made with new
};

// Storage for the notes of one chart, made together so that a parse costs a few allocations
// instead of one per note. Every note made in a block keeps it alive, and so does its maker
// until drop(): the block is freed when the last of them lets go, in any order, so the notes
// outlive the parse that made them. Main thread only, like the notes.
class NoteBlock {
public:
    // A block with room for capacity notes (at least one), held by the caller.
    static NoteBlock* create(size_t capacity);

    bool full() const { return _used == _capacity; }
    // Makes a note in the next slot, as Note's constructor does; the block must not be full.
    Note* make(const NoteType& type, const float& time, const float& position,
               const std::string& file, float option);
    // The maker lets go; the block is freed now when no note of it is left.
    void drop() { _letGo(); }

    NoteBlock(const NoteBlock&) = delete;
    NoteBlock& operator=(const NoteBlock&) = delete;

private:
    friend class Note;
    explicit NoteBlock(size_t capacity) : _capacity(capacity) {}
    Note* _slot(size_t index);
    void _letGo();

    size_t _capacity;
    size_t _used = 0;
    size_t _holders = 1;  // live notes, and the maker until it drops the block
};

}  // namespace murex
