#include "play/notes/NoteInfo.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "platform/json/JsonReader.h"
#include "play/manager/MusicPlayManager.h"

namespace murex {

namespace {

constexpr float LEAD_IN = 2.5f;         // seconds before measure 0 reaches the line
constexpr float SAME_TIME = 0.001f;     // notes closer than this are simultaneous
constexpr float SAME_PLACE = 0.001f;    // ... and at the same place, duplicates
constexpr float SAME_MEASURE = 0.001f;  // entries closer than this are ordered by lane
constexpr float EARLIEST_SPEED = 0.00001f;
constexpr float EARLIEST_START = 1000000.0f;
constexpr float LIST_END = 100000.0f;
constexpr float LANE_SPAN_PX = 800.0f;
constexpr float CHAIN_STEP_PX = 20.0f;  // one generated middle point per this distance

struct Failure {
    ChartError code = ChartError::None;
    std::string text;
};

bool fail(Failure& failure, ChartError code, std::string text) {
    failure.code = code;
    failure.text = std::move(text);
    return false;
}

std::string at(size_t index) { return "notes[" + std::to_string(index) + "]"; }

using json::Number;
using json::toFloat;
using json::toInt32;

bool checked(Number result, size_t index, size_t field, Failure& failure) {
    if (result == Number::Ok) return true;
    return fail(failure, ChartError::BadElement,
                at(index) + "[" + std::to_string(field) + "] " +
                    (result == Number::NotNumber ? "is not a number" : "is out of range"));
}

bool isPositiveFinite(float x) { return std::isfinite(x) && x > 0.0f; }

// How many elements an entry of this type needs.
size_t neededSize(int32_t type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 20:
        case 21:
        case 22:
        case 30:
        case 31:
        case 32:
        case 40:
            return 7;
        case 50:
        case 51:
        case 52:
            return 8;
        default:
            return 6;
    }
}

// One element of "notes" as read: its length, the items the format reads (the leading ones)
// and item 6 when it is a string. Read in place of a JSON value, so that the same storage
// serves every element.
struct Element {
    static constexpr size_t KEPT = 8;
    enum class Kind : uint8_t { Whole, Real, Text, Other };
    struct Item {
        Kind kind = Kind::Other;
        int64_t whole = 0;
        double real = 0.0;
    };

    bool isArray = false;
    size_t size = 0;
    Item items[KEPT];
    std::string text;
};

// The item as the JSON value it was read from, for the JSON reader's conversions.
picojson::value valueOf(const Element::Item& item) {
    switch (item.kind) {
        case Element::Kind::Whole:
            return picojson::value(item.whole);
        case Element::Kind::Real:
            return picojson::value(item.real);
        default:
            return picojson::value();
    }
}

Number itemToInt32(const Element::Item& item, int32_t& out) { return toInt32(valueOf(item), out); }
Number itemToFloat(const Element::Item& item, float& out) { return toFloat(valueOf(item), out); }

bool readInfo(const Element& element, size_t index, bool mirror, NoteInfo::Info& info,
              Failure& failure) {
    if (!element.isArray) {
        return fail(failure, ChartError::BadElement, at(index) + " is not an array");
    }
    const Element::Item* const a = element.items;
    const size_t size = element.size;
    if (size < 6) {
        return fail(failure, ChartError::BadElement,
                    at(index) + " has " + std::to_string(size) + " elements, needs 6");
    }
    int32_t* const heads[] = {&info.measure, &info.laneCount, &info.division,
                              &info.lane,    &info.numerator, &info.type};
    for (size_t field = 0; field < 6; ++field) {
        if (!checked(itemToInt32(a[field], *heads[field]), index, field, failure)) return false;
    }
    const size_t needed = neededSize(info.type);
    if (size < needed) {
        return fail(failure, ChartError::BadElement,
                    at(index) + " has " + std::to_string(size) + " elements, type " +
                        std::to_string(info.type) + " needs " + std::to_string(needed));
    }
    switch (info.type) {
        case 0:
        case 1:
            if (a[6].kind != Element::Kind::Text) {
                return fail(failure, ChartError::BadElement, at(index) + "[6] is not a string");
            }
            info.file = element.text;
            break;
        case 2:
        case 3:
        case 40:
            if (!checked(itemToFloat(a[6], info.option), index, 6, failure)) return false;
            break;
        case 20:
        case 21:
        case 22:
        case 30:
        case 31:
        case 32:
            if (!checked(itemToInt32(a[6], info.link), index, 6, failure)) return false;
            break;
        case 50:
        case 51:
        case 52:
            if (!checked(itemToInt32(a[6], info.link), index, 6, failure)) return false;
            if (!checked(itemToFloat(a[7], info.option), index, 7, failure)) return false;
            break;
        default:
            break;
    }
    if (info.laneCount < 2) {
        return fail(failure, ChartError::BadLaneCount,
                    at(index) + ": lane count " + std::to_string(info.laneCount) + " is below 2");
    }
    if (info.division == 0) {
        return fail(failure, ChartError::BadDivision, at(index) + ": division is 0");
    }
    if (info.lane < 0 || info.lane >= info.laneCount) {
        return fail(failure, ChartError::BadLane,
                    at(index) + ": lane " + std::to_string(info.lane) + " is outside lane count " +
                        std::to_string(info.laneCount));
    }
    if (info.type == 2 && !isPositiveFinite(info.option)) {
        return fail(failure, ChartError::BadBpm,
                    at(index) + ": BPM is not a positive finite number");
    }
    if (mirror) info.lane = info.laneCount - info.lane - 1;
    return true;
}

// Elements in a chart text: at most one per '[' (more only when strings or other keys hold
// brackets, which costs a little memory, never a second growth).
size_t expectedElements(const std::string& text) {
    const auto brackets = static_cast<size_t>(std::count(text.begin(), text.end(), '['));
    return std::min(brackets, NoteInfo::MAX_NOTES);
}

// What a parse of the chart text gathers. "notes" is streamed: each element is checked as
// it is read and only its entry kept, so the JSON tree of the notes is never built.
// Duplicate keys: the last one counts, as in a JSON object.
struct ChartStream {
    enum class Notes { Missing, NotArray, Array };

    bool mirror = false;
    size_t expected = 0;
    bool rootIsObject = false;
    Notes notes = Notes::Missing;
    std::vector<NoteInfo::Info> infos;
    size_t elementCount = 0;
    Failure elementFailure;  // the first element that failed, of the last "notes"
    bool infoSeen = false;
    picojson::value info;
    Element element;
    picojson::value scratch;  // values that are read only to be skipped
    std::string skippedText;
    json::ParseState state;
};

template <typename Iter>
bool skipValue(ChartStream& stream, picojson::input<Iter>& in, size_t depth) {
    json::ValueContext context(&stream.scratch, depth, stream.state);
    return picojson::_parse(context, in);
}

// A picojson parse context that refuses every value but an array; the two below add the
// array's handlers.
class ArrayOnlyContext {
public:
    bool set_null() { return false; }
    bool set_bool(bool) { return false; }
    bool set_int64(int64_t) { return false; }
    bool set_number(double) { return false; }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>&) {
        return false;
    }
    bool parse_object_start() { return false; }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>&, const std::string&) {
        return false;
    }
    bool parse_object_stop() { return false; }
};

// One element of "notes" that starts as an array, read into the stream's Element: numbers
// and strings directly, anything else as a skipped value. Nothing else reaches it.
class ElementParseContext : public ArrayOnlyContext {
public:
    ElementParseContext(ChartStream& stream, size_t depth) : _stream(stream), _depth(depth) {}

    bool parse_array_start() {
        if (!_stream.state.enter(_depth)) return false;
        _stream.element.isArray = true;
        _stream.element.size = 0;
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t index) {
        Element& element = _stream.element;
        element.size = index + 1;
        Element::Item ignored;
        Element::Item& item = index < Element::KEPT ? element.items[index] : ignored;
        int64_t whole = 0;
        double real = 0.0;
        switch (json::scanNumber(in, _stream.state, whole, real)) {
            case json::Scan::Whole:
                item.kind = Element::Kind::Whole;
                item.whole = whole;
                return true;
            case json::Scan::Real:
                // A refused number leaves nothing, as in a value tree.
                item.kind = std::isfinite(real) ? Element::Kind::Real : Element::Kind::Other;
                item.real = real;
                return true;
            case json::Scan::Failed:
                return false;
            case json::Scan::NotNumber:
                break;
        }
        if (in.getc() == '"') {
            item.kind = Element::Kind::Text;
            std::string& text = index == 6 ? element.text : _stream.skippedText;
            text.clear();
            return picojson::_parse_string(text, in);
        }
        in.ungetc();
        item.kind = Element::Kind::Other;
        return skipValue(_stream, in, _depth);
    }
    bool parse_array_stop(size_t) { return true; }

private:
    ChartStream& _stream;
    size_t _depth;
};

class NotesParseContext : public ArrayOnlyContext {
public:
    NotesParseContext(ChartStream& stream, size_t depth) : _stream(stream), _depth(depth) {}

    bool parse_array_start() {
        if (!_stream.state.enter(_depth)) return false;
        _stream.notes = ChartStream::Notes::Array;
        _stream.infos.clear();
        _stream.infos.reserve(_stream.expected);
        _stream.elementCount = 0;
        _stream.elementFailure = Failure();
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t index) {
        in.skip_ws();
        const int next = in.getc();
        in.ungetc();
        if (next == '[') {
            ElementParseContext context(_stream, _depth);
            if (!picojson::_parse(context, in)) return false;
        } else {
            _stream.element.isArray = false;
            if (!skipValue(_stream, in, _depth)) return false;
        }
        ++_stream.elementCount;
        if (_stream.elementFailure.code != ChartError::None ||
            _stream.elementCount > NoteInfo::MAX_NOTES) {
            return true;
        }
        _stream.infos.emplace_back();
        if (!readInfo(_stream.element, index, _stream.mirror, _stream.infos.back(),
                      _stream.elementFailure)) {
            _stream.infos.pop_back();
        }
        return true;
    }
    bool parse_array_stop(size_t) { return true; }

private:
    ChartStream& _stream;
    size_t _depth;
};

class ChartParseContext {
public:
    ChartParseContext(ChartStream& stream, size_t depth) : _stream(stream), _depth(depth) {}

    // Any other root is read whole, only to tell bad JSON from a JSON text of another kind.
    bool set_null() { return true; }
    bool set_bool(bool) { return true; }
    bool set_int64(int64_t) { return true; }
    bool set_number(double value) { return _stream.state.number(value); }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in) {
        std::string text;
        return picojson::_parse_string(text, in);
    }
    bool parse_array_start() { return _stream.state.enter(_depth); }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t) {
        return skipValue(_stream, in, _depth);
    }
    bool parse_array_stop(size_t) { return true; }

    bool parse_object_start() {
        if (!_stream.state.enter(_depth)) return false;
        _stream.rootIsObject = true;
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        if (key == "notes") {
            in.skip_ws();
            const int next = in.getc();
            in.ungetc();
            if (next == '[') {
                NotesParseContext context(_stream, _depth);
                return picojson::_parse(context, in);
            }
            _stream.notes = ChartStream::Notes::NotArray;
            return skipValue(_stream, in, _depth);
        }
        if (key == "info") {
            _stream.infoSeen = true;
            json::ValueContext context(&_stream.info, _depth, _stream.state);
            return picojson::_parse(context, in);
        }
        return skipValue(_stream, in, _depth);
    }
    bool parse_object_stop() { return true; }

private:
    ChartStream& _stream;
    size_t _depth;
};

// A stable merge sort: insertion-sorted runs, then bottom-up merges that skip pairs of runs
// already in order. The entry order treats positions closer than a tolerance as equal, which
// is not a strict weak ordering; the standard sorts may then run past the ends of the range,
// this one stays inside it whatever the comparison answers.
template <typename Less>
void mergeSort(std::vector<uint32_t>& items, Less less) {
    constexpr size_t RUN = 16;
    const size_t n = items.size();
    for (size_t low = 0; low < n; low += RUN) {
        const size_t high = std::min(low + RUN, n);
        for (size_t i = low + 1; i < high; ++i) {
            const uint32_t item = items[i];
            size_t j = i;
            while (j > low && less(item, items[j - 1])) {
                items[j] = items[j - 1];
                --j;
            }
            items[j] = item;
        }
    }
    if (n <= RUN) return;
    std::vector<uint32_t> merged(n);
    for (size_t width = RUN; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t mid = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t i = low;
            size_t j = mid;
            size_t k = low;
            if (j < high && less(items[j], items[j - 1])) {
                while (i < mid && j < high) {
                    merged[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
                }
            }
            while (i < mid) merged[k++] = items[i++];
            while (j < high) merged[k++] = items[j++];
        }
        items.swap(merged);
    }
}

float lanePosition(const NoteInfo::Info& info) {
    return static_cast<float>(info.lane) / static_cast<float>(info.laneCount - 1);
}

// One generated point per CHAIN_STEP_PX of the step's length on the screen, at least one; not
// yet truncated (nor checked: it may be huge or NaN).
float middlePointCount(float dt, float dx, float hiSpeed) {
    const float across = dx * LANE_SPAN_PX;
    const float along = dt * MusicPlayManager::NOTE_SPEED_BASE * hiSpeed;
    const float distance = std::sqrt(across * across + along * along);
    return std::max(distance / CHAIN_STEP_PX, 1.0f);
}

// The scroll-speed integral for notes in time order over the sorted list: the partial sums
// over passed entries are carried from note to note, adding the same terms in the same order
// as a walk from the start would.
void assignScaledTimes(const std::vector<Note*>& notes, const std::vector<TimeScaleData>& list) {
    size_t next = 0;
    float prevTime = 0.0f;
    float prevScale = 1.0f;
    float passed = 0.0f;
    for (Note* note : notes) {
        const float t = note->getTime();
        while (next < list.size() && !(t < list[next].first)) {
            passed += (prevScale - 1.0f) * (list[next].first - prevTime);
            prevTime = list[next].first;
            prevScale = list[next].second;
            ++next;
        }
        float sum = passed;
        if (next < list.size()) sum += (prevScale - 1.0f) * (t - prevTime);
        note->setScaledTime(t + sum);
    }
}

}  // namespace

NoteInfo::NoteInfo(const std::string& text, const Options& options)
    : _text(text), _options(options) {
    bool ok = false;
    try {
        ok = parse();
    } catch (const std::bad_alloc&) {
        ok = _fail(ChartError::Internal, "out of memory");
    } catch (...) {
        ok = _fail(ChartError::Internal, "unexpected failure");
    }
    if (!ok) _releaseAll();
    // The notes hold their blocks from here on.
    if (_block) _block->drop();
    _block = nullptr;
}

Note* NoteInfo::_makeNote(NoteType type, float time, float position, const std::string& file,
                          float option) {
    if (!_block || _block->full()) {
        // The first block takes the notes the parse expects; should more come, further blocks
        // of half the notes so far, never past the cap (the list already holds this note's
        // slot, and never more than MAX_NOTES).
        const size_t wanted = _block ? std::max<size_t>(_notes.size() / 2, 64) : _blockRoom;
        const size_t left = MAX_NOTES + 1 - std::min(_notes.size(), MAX_NOTES);
        NoteBlock* const block = NoteBlock::create(std::min(wanted, left));
        if (_block) _block->drop();
        _block = block;
    }
    return _block->make(type, time, position, file, option);
}

bool NoteInfo::_fail(ChartError error, std::string text) {
    _error = error;
    _errorText = std::move(text);
    return false;
}

void NoteInfo::_releaseAll() {
    for (Note* note : _notes) Note::release(note);
    _notes.clear();
    _timeScaleDataList.clear();
    _dir.clear();
    _bpm = 0.0f;
}

bool NoteInfo::parse() {
    std::vector<Info> infos;
    if (!_readChart(infos)) return false;

    std::vector<float> positions(infos.size());
    std::vector<float> laneKeys(infos.size());
    for (size_t i = 0; i < infos.size(); ++i) {
        const Info& info = infos[i];
        positions[i] = static_cast<float>(info.measure) +
                       static_cast<float>(info.numerator) / static_cast<float>(info.division);
        laneKeys[i] = static_cast<float>(info.lane) / static_cast<float>(info.laneCount);
    }
    std::vector<uint32_t> order(infos.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    mergeSort(order, [&](uint32_t a, uint32_t b) {
        if (std::fabs(positions[a] - positions[b]) < SAME_MEASURE) return laneKeys[a] < laneKeys[b];
        return positions[a] < positions[b];
    });

    // Every entry's time before the lead-in, in the sorted order (a BPM change moves the
    // anchor of the entries after it); and from the times the number of notes the walk makes,
    // so that one block takes them all. The estimate does not look for duplicates: a chart
    // with some gets a few slots too many, or a second block when a dropped one was a chain's.
    std::vector<float> raws(infos.size());
    size_t entryNotes = 0;  // notes of the entries themselves
    size_t expected = 0;    // and the generated ones; past MAX_NOTES the walk is likely to fail
    {
        float currentBpm = _bpm;
        float anchorPosition = 0.0f;
        float anchorTime = 0.0f;
        std::unordered_map<int32_t, std::pair<float, float>> chainEnds;  // time, position
        for (const uint32_t index : order) {
            const Info& info = infos[index];
            const float p = positions[index];
            const float raw = anchorTime + (60.0f / currentBpm) * 4.0f * (p - anchorPosition);
            raws[index] = raw;
            const auto type = static_cast<NoteType>(info.type);
            if (type == NoteType::SpeedChange) continue;
            if (type == NoteType::BpmChange) {
                currentBpm = info.option;
                anchorPosition = p;
                anchorTime = raw;
            }
            ++entryNotes;
            ++expected;
            if (type != NoteType::ChainBegin && type != NoteType::ChainPoint &&
                type != NoteType::ChainEnd) {
                continue;
            }
            const std::pair<float, float> end(raw + LEAD_IN, lanePosition(info));
            if (type != NoteType::ChainBegin) {
                const auto open = chainEnds.find(info.link);
                if (open != chainEnds.end()) {
                    const float count =
                        middlePointCount(end.first - open->second.first,
                                         end.second - open->second.second, _options.hiSpeed);
                    if (!(static_cast<double>(count) <= static_cast<double>(MAX_NOTES))) {
                        expected = MAX_NOTES + 1;
                    } else {
                        expected += static_cast<size_t>(count);
                    }
                }
            }
            chainEnds[info.link] = end;
        }
    }

    _timeScaleDataList.clear();
    _timeScaleDataList.emplace_back(0.0f, 1.0f);
    // A chart that seems to pass the cap gets no block of the cap's size up front.
    _blockRoom = expected <= MAX_NOTES ? expected : entryNotes;
    _notes.reserve(_blockRoom);

    float earliest = EARLIEST_START;
    Note* last = nullptr;
    Note* groupLeft = nullptr;
    Note* groupRight = nullptr;
    const auto closeGroup = [&]() {
        if (groupLeft && groupRight && groupLeft != groupRight) {
            groupLeft->setCoincidentX(groupRight->getPosition());
            groupLeft->setRightNote(groupRight);
            groupRight->setLeftNote(groupLeft);
        }
    };
    std::unordered_map<int32_t, Note*> holds;
    std::unordered_map<int32_t, Note*> chains;

    for (const uint32_t index : order) {
        const Info& info = infos[index];
        const float raw = raws[index];
        const float t = raw + LEAD_IN;
        if (!std::isfinite(raw) || !std::isfinite(t)) {
            return _fail(ChartError::BadTime, at(index) + ": its time does not fit a float");
        }
        earliest = std::min(earliest, raw);
        const auto type = static_cast<NoteType>(info.type);

        if (type == NoteType::SpeedChange) {
            if (std::fabs(raw - earliest) < EARLIEST_SPEED) {
                _timeScaleDataList.front().second = info.option;
            }
            _timeScaleDataList.emplace_back(t, info.option);
            continue;
        }
        if (_notes.size() >= MAX_NOTES) {
            return _fail(ChartError::TooManyNotes,
                         "more than " + std::to_string(MAX_NOTES) + " notes");
        }
        const float position = lanePosition(info);
        // The slot first, so that a failed allocation leaves nothing unowned.
        _notes.push_back(nullptr);
        Note* const note = _makeNote(type, t, position, info.file, info.option);
        _notes.back() = note;

        if (type != NoteType::SoundEvent && type != NoteType::BgmStart &&
            type != NoteType::BpmChange) {
            if (last && std::fabs(note->getTime() - last->getTime()) < SAME_TIME && groupLeft) {
                // A chain point on top of the chain note before it is a zero-length step of
                // that chain, not a second copy of it: it stays and gets its middle point.
                const auto open = chains.find(info.link);
                const bool chainStep =
                    (type == NoteType::ChainPoint || type == NoteType::ChainEnd) &&
                    open != chains.end() && open->second == last;
                if (!chainStep &&
                    std::fabs(note->getPosition() - last->getPosition()) < SAME_PLACE) {
                    _notes.pop_back();
                    Note::release(note);
                    continue;
                }
                note->setCoincident(true);
                last->setCoincident(true);
                if (groupRight->getPosition() < note->getPosition()) groupRight = note;
                if (groupLeft->getPosition() > note->getPosition()) groupLeft = note;
            } else {
                closeGroup();
                groupLeft = note;
                groupRight = note;
            }
        }

        const auto linkFrom = [&](std::unordered_map<int32_t, Note*>& links, const char* what,
                                  Note*& from) {
            const auto open = links.find(info.link);
            if (open == links.end()) {
                return _fail(ChartError::UnknownLink, at(index) + ": " + what + " link " +
                                                          std::to_string(info.link) +
                                                          " names no open begin");
            }
            from = open->second;
            from->setNextNote(note);
            note->setPrevNote(from);
            return true;
        };
        Note* from = nullptr;
        switch (type) {
            case NoteType::Normal:
            case NoteType::Wide:
                last = note;
                break;
            case NoteType::ChargeBegin:
            case NoteType::WideChargeBegin:
                holds[info.link] = note;
                last = note;
                break;
            case NoteType::ChargeEnd:
            case NoteType::WideChargeEnd:
                if (!linkFrom(holds, "hold", from)) return false;
                holds.erase(info.link);
                last = note;
                break;
            case NoteType::ChargeMiddle:
                if (!linkFrom(holds, "hold", from)) return false;
                holds[info.link] = note;
                last = note;
                break;
            case NoteType::ChainBegin:
                chains[info.link] = note;
                last = note;
                break;
            case NoteType::ChainPoint:
            case NoteType::ChainEnd:
                if (!linkFrom(chains, "chain", from)) return false;
                chains[info.link] = note;
                last = note;
                if (!insertChainMiddleNote(from, note)) return false;
                break;
            default:
                break;
        }
    }
    closeGroup();
    _timeScaleDataList.emplace_back(LIST_END, 1.0f);

    std::stable_sort(
        _timeScaleDataList.begin(), _timeScaleDataList.end(),
        [](const TimeScaleData& a, const TimeScaleData& b) { return a.first < b.first; });
    std::stable_sort(_notes.begin(), _notes.end(),
                     [](const Note* a, const Note* b) { return a->getTime() < b->getTime(); });
    assignScaledTimes(_notes, _timeScaleDataList);
    return true;
}

bool NoteInfo::_readChart(std::vector<Info>& infos) {
    ChartStream stream;
    stream.mirror = _options.mirror;
    stream.expected = expectedElements(_text);
    ChartParseContext context(stream, json::MAX_DEPTH);
    const json::Result read = json::parseWith(context, stream.state, _text);
    switch (read.error) {
        case json::Error::None:
            break;
        case json::Error::Syntax:
        case json::Error::OutOfRange:
            return _fail(ChartError::NotJson, read.reason);
        case json::Error::TooDeep:
            return _fail(ChartError::TooDeep, read.reason);
        case json::Error::TrailingText:
            return _fail(ChartError::TrailingText, "text after the chart object");
        case json::Error::OutOfMemory:
        case json::Error::Internal:
            return _fail(ChartError::Internal, read.reason);
    }
    if (!stream.rootIsObject) {
        return _fail(ChartError::NotObject, "the chart is not a JSON object");
    }
    if (stream.notes != ChartStream::Notes::Array) {
        return _fail(ChartError::BadNotes, "\"notes\" is missing or not an array");
    }
    if (!stream.infoSeen || !stream.info.is<picojson::object>()) {
        return _fail(ChartError::BadInfo, "\"info\" is missing or not an object");
    }
    const picojson::object& header = stream.info.get<picojson::object>();
    // Nothing in the play reads "dir": a chart without one plays with an empty dir.
    const auto dirField = header.find("dir");
    const bool hasDir = dirField != header.end();
    if (hasDir && !dirField->second.is<std::string>()) {
        return _fail(ChartError::BadInfo, "\"info\".\"dir\" is not a string");
    }
    const auto bpmField = header.find("bpm");
    float bpm = 0.0f;
    if (bpmField == header.end() || toFloat(bpmField->second, bpm) != Number::Ok ||
        !isPositiveFinite(bpm)) {
        return _fail(ChartError::BadBpm, "\"info\".\"bpm\" is not a positive finite number");
    }
    if (stream.elementCount > MAX_NOTES) {
        return _fail(ChartError::TooManyNotes, "more than " + std::to_string(MAX_NOTES) + " notes");
    }
    if (stream.elementFailure.code != ChartError::None) {
        return _fail(stream.elementFailure.code, std::move(stream.elementFailure.text));
    }
    _dir = hasDir ? dirField->second.get<std::string>() : std::string();
    _bpm = bpm;
    infos = std::move(stream.infos);
    return true;
}

bool NoteInfo::insertChainMiddleNote(Note* from, Note* to) {
    const float dt = to->getTime() - from->getTime();
    const float dx = to->getPosition() - from->getPosition();
    const float count = middlePointCount(dt, dx, _options.hiSpeed);
    // Also refuses NaN and infinity, which a cast to int could not take.
    if (!(static_cast<double>(count) <= static_cast<double>(MAX_NOTES - _notes.size()))) {
        return _fail(ChartError::TooManyNotes,
                     "a chain needs more than " + std::to_string(MAX_NOTES) + " notes");
    }
    const int n = static_cast<int>(count);
    const float parts = static_cast<float>(n + 1);
    for (int i = 1; i <= n; ++i) {
        const float step = static_cast<float>(i);
        _notes.push_back(nullptr);
        _notes.back() = _makeNote(NoteType::ChainMiddle, from->getTime() + step * dt / parts,
                                  from->getPosition() + step * dx / parts, "", 0.0f);
    }
    return true;
}

}  // namespace murex
