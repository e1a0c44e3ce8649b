/*
 * Reads clip, controller and rig files from JSON into the engine's data types, collecting problems
 * as it goes instead of stopping at the first. ReadJson parses the file, small helpers check one
 * value each and report it with its place in the file, and the larger readers drop or default what
 * failed and carry on. A result therefore comes back even from a bad file, and the problem list
 * tells whether it is complete. Names are turned into indices while reading, so whatever is
 * referred to has to be read before what refers to it.
 */
#include "engine/anim/detail/AnimationFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/content/detail/FileOrderMap.h"
#include "engine/core/content/detail/FileProblems.h"
#include "engine/core/content/detail/JsonParser.h"

namespace eng::detail {
namespace {

// The content loader's JSON type (file order kept, parsed without recursion), for which
// FileProblems::Expected is compiled.
using Json = nlohmann::basic_json<FileOrderMap>;
using problem_text::Index;
using problem_text::Key;
using problem_text::Quoted;

/// The file's JSON, or null after reporting why it could not be read.
std::optional<Json> ReadJson(const std::string& file, std::vector<ContentProblem>& problems) {
    // Binary mode hands the bytes to the parser as they are in the file, without newline
    // translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back({file, "", "cannot open the file"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    // The view points into the stream's own buffer, so text has to live until parsing is done.
    // Parse gets the file name and the problem list to report with, which is why nothing is added
    // here when it fails.
    if (!JsonParser<Json>::Parse(text.view(), json, file, problems))
        return std::nullopt;
    return json;
}

/// Reports every key of `value` outside `keys`; false (after reporting) when it is not an object.
bool Object(const Json& value, const std::string& place, std::initializer_list<std::string_view> keys,
            FileProblems& problems) {
    if (!value.is_object()) {
        problems.Expected(place, "an object", value);
        return false;
    }
    // An unknown key is reported but does not fail the object: the result stays true and the
    // caller goes on to read the keys it knows. A misspelt optional key thus shows up as a problem
    // while its default is used.
    for (const auto& [key, _] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            problems.Add(Key(place, key), "unknown key");
    }
    return true;
}

// Null means the key is absent. A key whose value is JSON null is present, so it yields a pointer
// and goes on to fail the caller's type check. The pointer refers into the document and is good
// only while that lives.
const Json* Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<float> Number(const Json& value, const std::string& place, FileProblems& problems) {
    // The type is tested first because get<double> throws on a value that is not a number.
    // Integers pass as well, so 1 reads as 1.0.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        problems.Expected(place, "a number", value);
        return std::nullopt;
    }
    return static_cast<float>(value.get<double>());
}

/// The number under `key`, at least `minimum`; `fallback` when absent or bad.
float NumberAt(const Json& object, std::string_view key, const std::string& place, float fallback,
               float minimum, FileProblems& problems) {
    // An absent key falls back silently, while a wrong type or a value below the minimum is
    // reported first. A state's "speed" of -2, read with fallback 1 and minimum 0, is reported and
    // becomes 1. The fallback itself is not checked against the minimum.
    const Json* value = Member(object, key);
    if (!value)
        return fallback;
    const std::optional<float> read = Number(*value, Key(place, key), problems);
    if (!read)
        return fallback;
    if (*read < minimum) {
        std::ostringstream text;
        text << "must be at least " << minimum;
        problems.Add(Key(place, key), text.str());
        return fallback;
    }
    return *read;
}

/// The number under `key`, which must be there.
std::optional<float> NumberAt(const Json& object, std::string_view key, const std::string& place,
                              FileProblems& problems) {
    // Unlike the overload with a fallback, this one reports an absent key too, so an empty result
    // means that the problem is already on the list and the caller need not add one.
    const Json* value = Member(object, key);
    if (!value) {
        problems.Add(Key(place, key), "missing");
        return std::nullopt;
    }
    return Number(*value, Key(place, key), problems);
}

bool BoolAt(const Json& object, std::string_view key, const std::string& place, bool fallback,
            FileProblems& problems) {
    const Json* value = Member(object, key);
    if (!value)
        return fallback;
    // Numbers and strings are not converted: 1 or "true" is reported and gives the fallback.
    if (!value->is_boolean()) {
        problems.Expected(Key(place, key), "true or false", *value);
        return fallback;
    }
    return value->get<bool>();
}

std::optional<std::string> String(const Json& value, const std::string& place, FileProblems& problems) {
    // An empty string is refused like a wrong type, so code that gets a name from here can treat
    // the empty string as "no name".
    if (!value.is_string() || value.get<std::string>().empty()) {
        problems.Expected(place, "a name", value);
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<std::string> StringAt(const Json& object, std::string_view key, const std::string& place,
                                    FileProblems& problems) {
    const Json* value = Member(object, key);
    // Absence gets its own message; a value of the wrong kind is left for String to report.
    if (!value) {
        problems.Add(Key(place, key), "missing");
        return std::nullopt;
    }
    return String(*value, Key(place, key), problems);
}

template <std::size_t N>
std::optional<std::array<float, N>> Numbers(const Json& value, const std::string& place,
                                            FileProblems& problems) {
    // The length must be exactly N, and a single bad element rejects the whole array, so callers
    // get either N usable numbers or nothing.
    if (!value.is_array() || value.size() != N) {
        problems.Expected(place, "an array of " + std::to_string(N) + " numbers", value);
        return std::nullopt;
    }
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> n = Number(value[i], Index(place, i), problems);
        if (!n)
            return std::nullopt;
        out[i] = *n;
    }
    return out;
}

std::optional<Vector3> ReadVector3(const Json& value, const std::string& place, FileProblems& problems) {
    const auto n = Numbers<3>(value, place, problems);
    return n ? std::optional<Vector3>(Vector3((*n)[0], (*n)[1], (*n)[2])) : std::nullopt;
}

/// Euler degrees [x, y, z] or a quaternion {"x", "y", "z", "w"}, as in scene files.
std::optional<Quaternion> ReadRotation(const Json& value, const std::string& place, FileProblems& problems) {
    // The JSON type picks the form: an object is read as a quaternion, anything else as an array
    // of three angles, whose reader then reports a value that is no array.
    if (value.is_object()) {
        if (!Object(value, place, {"x", "y", "z", "w"}, problems))
            return std::nullopt;
        float c[4] = {};
        const char* names[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            const Json* member = Member(value, names[i]);
            // Number reports a bad component itself, so only an absent one needs a message below.
            // Reading stops at the first component that fails.
            const std::optional<float> n =
                member ? Number(*member, Key(place, names[i]), problems) : std::optional<float>();
            if (!member)
                problems.Add(Key(place, names[i]), "missing");
            if (!n)
                return std::nullopt;
            c[i] = *n;
        }
        const Quaternion q(c[0], c[1], c[2], c[3]);
        // This is the squared length, so the limit corresponds to a length of 1e-4. Normalizing
        // something shorter would divide by nearly zero. Longer ones need not have unit length in
        // the file: (0, 0, 0, 2) comes out as (0, 0, 0, 1).
        if (Quaternion::Dot(q, q) < 1e-8f) {
            problems.Add(place, "a rotation quaternion must not be zero");
            return std::nullopt;
        }
        return q.normalized();
    }
    const auto euler = ReadVector3(value, place, problems);
    return euler ? std::optional<Quaternion>(Quaternion::Euler(*euler)) : std::nullopt;
}

// --- clips ----------------------------------------------------------------------------------

template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const Json& value, const std::string& place, float length, ReadValue readValue,
                          FileProblems& problems) {
    // Within this template Key is the type of the animation key and hides the path helper of the
    // same name, so places are built with Index alone. The caller picks readValue to suit the key
    // type's value. Bad keys are left out one by one, and the rest still form the track.
    std::vector<Key> keys;
    if (!value.is_array()) {
        problems.Expected(place, "an array of [time, value] keys", value);
        return keys;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = Index(place, i);
        const Json& key = value[i];
        if (!key.is_array() || key.size() != 2) {
            problems.Expected(at, "a [time, value] key", key);
            continue;
        }
        const std::optional<float> time = Number(key[0], Index(at, 0), problems);
        // The value is read before the time is tested, so a key with both parts wrong gets both
        // reported.
        const auto read = readValue(key[1], Index(at, 1), problems);
        if (!time || !read)
            continue;
        // Both ends are allowed, so a key may sit at exactly 0 or exactly at the clip's length.
        if (*time < 0 || *time > length) {
            problems.Add(Index(at, 0), "a key time must lie within the clip's length");
            continue;
        }
        // Compares with the last key that was kept, not the last one in the file. Times 0, 0.5,
        // 0.5, 0.8 lose the third key and keep 0.8. Kept times are strictly increasing, so no two
        // neighbouring keys are zero time apart.
        if (!keys.empty() && *time <= keys.back().time) {
            problems.Add(Index(at, 0), "key times must increase");
            continue;
        }
        keys.push_back({*time, *read});
    }
    return keys;
}

std::optional<AnimationEvent> ReadEvent(const Json& value, const std::string& place, float length,
                                        FileProblems& problems) {
    if (!Object(value, place, {"time", "function", "int", "float", "string"}, problems))
        return std::nullopt;
    AnimationEvent event;
    // Both required members are read before either is tested, so that one pass reports both.
    const std::optional<float> t = NumberAt(value, "time", place, problems);
    const std::optional<std::string> function = StringAt(value, "function", place, problems);
    if (!t || !function)
        return std::nullopt;
    if (*t < 0 || *t > length) {
        problems.Add(Key(place, "time"), "an event time must lie within the clip's length");
        return std::nullopt;
    }
    event.time = *t;
    event.function = *function;
    // Counts the argument members present. The blocks below each set the kind, so with two of them
    // the later would win; the count lets the event be refused instead. With none, the argument
    // keeps its default.
    int arguments = 0;
    if (const Json* i = Member(value, "int")) {
        ++arguments;
        // Tests the JSON type, not the value: 2 is accepted, while 2.0 is a floating-point number
        // and is reported.
        if (!i->is_number_integer()) {
            problems.Expected(Key(place, "int"), "an integer", *i);
            return std::nullopt;
        }
        event.argument.kind = ArgKind::Int;
        event.argument.i = i->get<int>();
    }
    if (const Json* f = Member(value, "float")) {
        ++arguments;
        // Number takes integers too, so "float": 2 gives 2.0.
        const std::optional<float> n = Number(*f, Key(place, "float"), problems);
        if (!n)
            return std::nullopt;
        event.argument.kind = ArgKind::Float;
        event.argument.f = *n;
    }
    if (const Json* s = Member(value, "string")) {
        ++arguments;
        // Checked directly and not through String, because an empty text is a valid argument
        // although it is not a valid name.
        if (!s->is_string()) {
            problems.Expected(Key(place, "string"), "a string", *s);
            return std::nullopt;
        }
        event.argument.kind = ArgKind::String;
        event.argument.s = s->get<std::string>();
    }
    if (arguments > 1) {
        problems.Add(place, "an event takes at most one of \"int\", \"float\" and \"string\"");
        return std::nullopt;
    }
    return event;
}

// --- controllers ----------------------------------------------------------------------------

using Controller = AnimatorController;

// Ties a mode's spelling in the file to the condition the controller evaluates and to whether the
// file must give a number with it.
struct ConditionMode {
    std::string_view name;
    Controller::ConditionMode mode;
    bool numeric;  // takes a "value"
};
// "true" and "trigger" share the mode If. They stay separate entries so that ModeFits can accept
// the one for bools and the other for triggers.
constexpr ConditionMode kModes[] = {{"true", Controller::ConditionMode::If, false},
                                    {"false", Controller::ConditionMode::IfNot, false},
                                    {"trigger", Controller::ConditionMode::If, false},
                                    {"greater", Controller::ConditionMode::Greater, true},
                                    {"less", Controller::ConditionMode::Less, true},
                                    {"equals", Controller::ConditionMode::Equals, true},
                                    {"notEqual", Controller::ConditionMode::NotEqual, true}};

/// The modes each parameter type allows.
bool ModeFits(std::string_view mode, Controller::ParameterType type) {
    // Works on the spelling and not on the enum, since If alone could not tell "true" from
    // "trigger". A "trigger" condition on a bool is refused here even though both would map to If.
    // An unknown spelling fits no type.
    switch (type) {
        case Controller::ParameterType::Bool:
            return mode == "true" || mode == "false";
        case Controller::ParameterType::Trigger:
            return mode == "trigger";
        case Controller::ParameterType::Float:
            return mode == "greater" || mode == "less";
        case Controller::ParameterType::Int:
            return mode == "greater" || mode == "less" || mode == "equals" || mode == "notEqual";
    }
    return false;
}

// Reads one controller file. The parameters and clips gathered along the way are members, because
// blend trees and conditions deep inside the layers refer to them by index. Read moves both lists
// out at the end, so an instance serves a single Read.
class ControllerReader {
public:
    ControllerReader(const AnimationFileReader::ClipSource& clips, FileProblems& problems)
        : clipSource_(clips), problems_(problems) {}

    AnimatorController Read(const Json& root, const std::string& name) {
        if (!Object(root, "", {"parameters", "layers"}, problems_))
            return {};
        // Parameters come before layers: conditions and blend trees look their names up in
        // parameters_ at once, and would find none in the other order.
        if (const Json* parameters = Member(root, "parameters"))
            ReadParameters(*parameters, "parameters");
        std::vector<Controller::Layer> layers;
        const Json* layerList = Member(root, "layers");
        // A missing or empty list is reported, yet a controller without layers is still returned
        // along with its parameters.
        if (!layerList || !layerList->is_array() || layerList->empty()) {
            problems_.Add("layers", "a controller needs a list of at least one layer");
        } else {
            for (std::size_t i = 0; i < layerList->size(); ++i) {
                // A layer that cannot be read is left out and the others are still read, so that
                // their problems are reported in the same pass.
                if (auto layer = ReadLayer((*layerList)[i], Index("layers", i), i == 0))
                    layers.push_back(std::move(*layer));
            }
        }
        // The clips can be handed over only now, because reading the states is what fills the
        // list.
        return AnimatorController(name, std::move(parameters_), std::move(layers), std::move(clips_));
    }

private:
    void ReadParameters(const Json& list, const std::string& place) {
        if (!list.is_array()) {
            problems_.Expected(place, "an array", list);
            return;
        }
        // Rejected entries are not stored, so a parameter's index is its position among the
        // accepted ones, which can be lower than its position in the file.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = Index(place, i);
            const Json& value = list[i];
            if (!Object(value, at, {"name", "type", "default"}, problems_))
                continue;
            const auto name = StringAt(value, "name", at, problems_);
            const auto type = StringAt(value, "type", at, problems_);
            if (!name || !type)
                continue;
            Controller::Parameter p;
            p.name = *name;
            p.hash = Animator::StringToHash(*name);
            // The first parameter of a name stays. Names have to be unique because conditions and
            // blend trees refer to parameters by name.
            if (FindParameter(*name) >= 0) {
                problems_.Add(Key(at, "name"), "duplicate parameter " + Quoted(*name));
                continue;
            }
            const Json* fallback = Member(value, "default");
            if (*type == "float") {
                p.type = Controller::ParameterType::Float;
                // A bad default is reported and replaced by 0, but the parameter is kept. Dropping
                // it would make each condition that names it fail as well.
                if (fallback)
                    p.defaultFloat = Number(*fallback, Key(at, "default"), problems_).value_or(0.0f);
            } else if (*type == "int") {
                p.type = Controller::ParameterType::Int;
                // Only a JSON integer will do; 1.0 is reported, and the parameter keeps its
                // initial default.
                if (fallback && !fallback->is_number_integer())
                    problems_.Expected(Key(at, "default"), "an integer", *fallback);
                else if (fallback)
                    p.defaultInt = fallback->get<int>();
            } else if (*type == "bool") {
                p.type = Controller::ParameterType::Bool;
                p.defaultBool = BoolAt(value, "default", at, false, problems_);
            } else if (*type == "trigger") {
                p.type = Controller::ParameterType::Trigger;
                if (fallback)
                    problems_.Add(Key(at, "default"), "a trigger has no default");
            } else {
                // Without a known type there is nothing to check conditions against, so the
                // parameter is dropped, and later uses of its name are reported as unknown.
                problems_.Add(Key(at, "type"),
                              "unknown parameter type " + Quoted(*type) + " (float, int, bool or trigger)");
                continue;
            }
            parameters_.push_back(std::move(p));
        }
    }

    int FindParameter(std::string_view name) const {
        for (std::size_t i = 0; i < parameters_.size(); ++i) {
            if (parameters_[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Turns a clip name into an index into clips_, or -1 on failure. The source is asked when no
    // loaded clip has the name, so two states playing "Run" share one entry. That match uses the
    // clip's own name(), so sharing relies on the source returning a clip under the name it was
    // asked for.
    int Clip(const Json& value, const std::string& place) {
        const auto name = String(value, place, problems_);
        if (!name)
            return -1;
        for (std::size_t i = 0; i < clips_.size(); ++i) {
            if (clips_[i]->name() == *name)
                return static_cast<int>(i);
        }
        // The source receives the place and the problem list, so a failure adds no message here.
        // Failures are not remembered, and the next use of the same name asks again.
        auto clip = clipSource_(*name, place, problems_);
        if (!clip)
            return -1;
        clips_.push_back(std::move(clip));
        return static_cast<int>(clips_.size()) - 1;
    }

    std::optional<Controller::Layer> ReadLayer(const Json& value, const std::string& place, bool first) {
        if (!Object(value, place, {"name", "weight", "mask", "ikPass", "defaultState", "states", "anyState"},
                    problems_))
            return std::nullopt;
        Controller::Layer layer;
        // A layer without a usable name is kept and takes its place in the file as its name.
        layer.name = StringAt(value, "name", place, problems_).value_or(place);
        // The two bounds act differently: 1.5 is capped to 1 without a report, while -0.5 is
        // reported and replaced by the fallback 1.
        layer.weight = std::min(1.0f, NumberAt(value, "weight", place, 1.0f, 0.0f, problems_));
        // The exact comparison works because the default and the cap are both exactly 1. A first
        // layer given 0.5 is reported and set back to 1.
        if (first && layer.weight != 1.0f) {
            problems_.Add(Key(place, "weight"), "the first layer always has weight 1");
            layer.weight = 1;
        }
        layer.ikPass = BoolAt(value, "ikPass", place, false, problems_);
        if (const Json* mask = Member(value, "mask")) {
            if (!mask->is_array()) {
                problems_.Expected(Key(place, "mask"), "an array of bone names", *mask);
            } else {
                for (std::size_t i = 0; i < mask->size(); ++i) {
                    // A bad bone name is skipped and the others stay in the mask. Whether a rig
                    // has such a bone is not checked here.
                    if (auto bone = String((*mask)[i], Index(Key(place, "mask"), i), problems_))
                        layer.mask.push_back(*bone);
                }
            }
        }
        const Json* states = Member(value, "states");
        // A layer without states is dropped as a whole, since its default state and its
        // transitions would have nothing to point at.
        if (!states || !states->is_array() || states->empty()) {
            problems_.Add(Key(place, "states"), "a layer needs a list of at least one state");
            return std::nullopt;
        }
        // Names first, so that transitions may point forwards.
        for (std::size_t i = 0; i < states->size(); ++i) {
            const std::string at = Index(Key(place, "states"), i);
            Controller::State state;
            if ((*states)[i].is_object()) {
                if (auto name = StringAt((*states)[i], "name", at, problems_)) {
                    // Looked up before this state is added, so it cannot find itself. A duplicate
                    // is reported but stays in the list, and lookups by that name reach the first
                    // one.
                    if (FindState(layer, *name) >= 0)
                        problems_.Add(Key(at, "name"), "duplicate state " + Quoted(*name));
                    state.name = *name;
                }
            }
            // Added even when the entry is no object or has no name, because the next loop pairs
            // layer.states[i] with entry i of the file. Skipping one would give later states the
            // wrong contents. Names read from the file are not empty, so no transition can reach a
            // nameless state.
            layer.states.push_back(std::move(state));
        }
        // ReadState gets a reference into layer.states, so the list must not grow or shrink during
        // this loop.
        for (std::size_t i = 0; i < states->size(); ++i)
            ReadState((*states)[i], Index(Key(place, "states"), i), layer, layer.states[i]);
        if (const Json* any = Member(value, "anyState"))
            layer.anyState = ReadTransitions(*any, Key(place, "anyState"), layer);
        // A default that is bad or unknown is reported and becomes 0, the first state, so the
        // index stays within the list.
        if (const Json* fallback = Member(value, "defaultState")) {
            const auto name = String(*fallback, Key(place, "defaultState"), problems_);
            const int index = name ? FindState(layer, *name) : -1;
            if (name && index < 0)
                problems_.Add(Key(place, "defaultState"), "no state " + Quoted(*name) + " in this layer");
            layer.defaultState = std::max(index, 0);
        }
        return layer;
    }

    // Gives the first state with exactly this name, or -1. It sees the states added so far, so it
    // can answer for transitions once the names of the layer are in.
    static int FindState(const Controller::Layer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    void ReadState(const Json& value, const std::string& place, const Controller::Layer& layer,
                   Controller::State& state) {
        // Entries that are not objects were passed over silently in the names pass and get
        // reported here. The state then stays in the list without contents.
        if (!Object(value, place, {"name", "clip", "blendTree", "speed", "transitions"}, problems_))
            return;
        state.speed = NumberAt(value, "speed", place, 1.0f, 0.0f, problems_);
        const Json* clip = Member(value, "clip");
        const Json* tree = Member(value, "blendTree");
        // With both given, neither is read, so the state is kept but gets no motion from the file.
        // With neither given, nothing is reported.
        if (clip && tree)
            problems_.Add(place, "a state plays either a \"clip\" or a \"blendTree\", not both");
        else if (clip)
            state.clip = Clip(*clip, Key(place, "clip"));
        else if (tree)
            state.blendTree = ReadBlendTree(*tree, Key(place, "blendTree"));
        if (const Json* transitions = Member(value, "transitions"))
            state.transitions = ReadTransitions(*transitions, Key(place, "transitions"), layer);
    }

    int FloatParameter(const Json& value, const std::string& place) {
        const auto name = String(value, place, problems_);
        if (!name)
            return -1;
        // Two things can be wrong, an unknown name or a type other than float. Both are reported
        // and leave the chain for the -1 at the end.
        const int index = FindParameter(*name);
        if (index < 0)
            problems_.Add(place, "no parameter " + Quoted(*name));
        else if (parameters_[static_cast<std::size_t>(index)].type != Controller::ParameterType::Float)
            problems_.Add(place, "a blend tree blends by float parameters; " + Quoted(*name) + " is not one");
        else
            return index;
        return -1;
    }

    std::optional<BlendTree> ReadBlendTree(const Json& value, const std::string& place) {
        if (!Object(value, place, {"type", "parameter", "parameters", "children"}, problems_))
            return std::nullopt;
        const auto typeName = StringAt(value, "type", place, problems_);
        if (!typeName)
            return std::nullopt;
        // Left unset here: each branch below either assigns it or returns.
        BlendTree::Type type;
        if (*typeName == "1D")
            type = BlendTree::Type::Simple1D;
        else if (*typeName == "simpleDirectional")
            type = BlendTree::Type::SimpleDirectional2D;
        else if (*typeName == "freeform")
            type = BlendTree::Type::Freeform2D;
        else {
            problems_.Add(Key(place, "type"), "unknown blend tree type " + Quoted(*typeName) +
                                                  " (1D, simpleDirectional or freeform)");
            return std::nullopt;
        }
        const bool oneD = type == BlendTree::Type::Simple1D;
        int x = -1;
        int y = -1;
        if (oneD) {
            const Json* parameter = Member(value, "parameter");
            if (!parameter)
                problems_.Add(Key(place, "parameter"), "missing");
            else
                x = FloatParameter(*parameter, Key(place, "parameter"));
        } else {
            // A 2D tree needs exactly two names, the first for x and the second for y.
            const Json* parameters = Member(value, "parameters");
            if (!parameters || !parameters->is_array() || parameters->size() != 2) {
                problems_.Add(Key(place, "parameters"), "a 2D blend tree names two float parameters [x, y]");
            } else {
                // Both names are resolved before either result is tested, so two bad names give
                // two reports.
                x = FloatParameter((*parameters)[0], Index(Key(place, "parameters"), 0));
                y = FloatParameter((*parameters)[1], Index(Key(place, "parameters"), 1));
            }
        }
        // For a 1D tree y stays at -1, which BlendTree takes to mean no second parameter, so it is
        // tested for 2D trees alone.
        if (x < 0 || (!oneD && y < 0))
            return std::nullopt;
        const Json* children = Member(value, "children");
        // The upper bound is the one BlendTree's constructor asserts, so a file with too many
        // children ends in a report and does not reach the assert.
        if (!children || !children->is_array() || children->empty() ||
            children->size() > BlendTree::kMaxChildren) {
            problems_.Add(Key(place, "children"),
                          "a blend tree needs 1 to " + std::to_string(BlendTree::kMaxChildren) + " children");
            return std::nullopt;
        }
        std::vector<BlendTree::Child> read;
        for (std::size_t i = 0; i < children->size(); ++i) {
            const std::string at = Index(Key(place, "children"), i);
            const Json& child = (*children)[i];
            // The allowed keys depend on the tree's type: a "position" in a 1D tree counts as an
            // unknown key, and the missing threshold is then reported too.
            if (!Object(child, at, {"clip", oneD ? "threshold" : "position"}, problems_))
                continue;
            BlendTree::Child c;
            const Json* clip = Member(child, "clip");
            if (!clip) {
                problems_.Add(Key(at, "clip"), "missing");
                continue;
            }
            // A failed clip does not end the entry yet. The threshold or position is still
            // checked, and the child is dropped at the end of the loop if the clip is -1.
            c.clip = Clip(*clip, Key(at, "clip"));
            const Json* where = Member(child, oneD ? "threshold" : "position");
            if (!where) {
                problems_.Add(Key(at, oneD ? "threshold" : "position"), "missing");
                continue;
            }
            if (oneD) {
                const auto threshold = Number(*where, Key(at, "threshold"), problems_);
                if (!threshold)
                    continue;
                // BlendTree finds the pair around x by walking up the thresholds, so they must be
                // sorted. The comparison is with the last child kept: 0, 2, 2, 5 loses the third
                // and keeps 5.
                if (!read.empty() && *threshold <= read.back().threshold) {
                    problems_.Add(Key(at, "threshold"), "thresholds must increase");
                    continue;
                }
                c.threshold = *threshold;
            } else {
                const auto position = Numbers<2>(*where, Key(at, "position"), problems_);
                if (!position)
                    continue;
                c.position = Vector2((*position)[0], (*position)[1]);
            }
            if (c.clip >= 0)
                read.push_back(c);
        }
        // When no child survives there is no tree, and the state is left without one.
        if (read.empty())
            return std::nullopt;
        return BlendTree(type, x, y, std::move(read));
    }

    std::vector<Controller::Transition> ReadTransitions(const Json& list, const std::string& place,
                                                        const Controller::Layer& layer) {
        std::vector<Controller::Transition> transitions;
        if (!list.is_array()) {
            problems_.Expected(place, "an array", list);
            return transitions;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Transitions that fail are left out and the others keep the order of the file.
            if (auto t = ReadTransition(list[i], Index(place, i), layer))
                transitions.push_back(std::move(*t));
        }
        return transitions;
    }

    std::optional<Controller::Transition> ReadTransition(const Json& value, const std::string& place,
                                                         const Controller::Layer& layer) {
        if (!Object(value, place, {"to", "conditions", "exitTime", "duration", "offset"}, problems_))
            return std::nullopt;
        Controller::Transition t;
        const auto to = StringAt(value, "to", place, problems_);
        if (!to)
            return std::nullopt;
        // The names pass in ReadLayer has already filled the list, so a transition may lead to a
        // later state or back to its own.
        t.destination = FindState(layer, *to);
        if (t.destination < 0) {
            problems_.Add(Key(place, "to"), "no state " + Quoted(*to) + " in this layer");
            return std::nullopt;
        }
        // Read only when the key is there, so that the check at the end can tell a transition
        // without an exit time from one that has it. A bad value is reported and counts as 1.
        if (Member(value, "exitTime"))
            t.exitTime = NumberAt(value, "exitTime", place, 1.0f, 0.0f, problems_);
        t.duration = NumberAt(value, "duration", place, 0.0f, 0.0f, problems_);
        t.offset = NumberAt(value, "offset", place, 0.0f, 0.0f, problems_);
        bool valid = true;
        if (const Json* conditions = Member(value, "conditions")) {
            if (!conditions->is_array()) {
                problems_.Expected(Key(place, "conditions"), "an array", *conditions);
                return std::nullopt;
            }
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                auto c = ReadCondition((*conditions)[i], Index(Key(place, "conditions"), i));
                // Remembers a failure while the loop runs on, so that one pass reports the
                // problems of the remaining conditions too.
                valid = valid && c.has_value();
                if (c)
                    t.conditions.push_back(*c);
            }
        }
        // A transition missing one of its conditions would fire when it must not.
        if (!valid)
            return std::nullopt;
        // Such a transition would have nothing to say when it should start.
        if (!t.exitTime && t.conditions.empty()) {
            problems_.Add(place, "a transition needs conditions or an exit time");
            return std::nullopt;
        }
        return t;
    }

    std::optional<Controller::Condition> ReadCondition(const Json& value, const std::string& place) {
        if (!Object(value, place, {"parameter", "mode", "value"}, problems_))
            return std::nullopt;
        // Both names are read before either is tested, so that an entry lacking both gets two
        // reports.
        const auto name = StringAt(value, "parameter", place, problems_);
        const auto mode = StringAt(value, "mode", place, problems_);
        if (!name || !mode)
            return std::nullopt;
        const int index = FindParameter(*name);
        if (index < 0) {
            problems_.Add(Key(place, "parameter"), "no parameter " + Quoted(*name));
            return std::nullopt;
        }
        // Stays null for an unknown spelling, which is then reported with the same message as a
        // mode that does not fit the parameter's type.
        const ConditionMode* known = nullptr;
        for (const ConditionMode& m : kModes) {
            if (m.name == *mode)
                known = &m;
        }
        // The index is valid here, as the negative case has returned above.
        const Controller::ParameterType type = parameters_[static_cast<std::size_t>(index)].type;
        if (!known || !ModeFits(*mode, type)) {
            problems_.Add(Key(place, "mode"),
                          "mode " + Quoted(*mode) + " does not fit parameter " + Quoted(*name));
            return std::nullopt;
        }
        // Holds the parameter's index in place of its name; the threshold stays 0 for modes that
        // take no number.
        Controller::Condition c{index, known->mode, 0.0f};
        const Json* threshold = Member(value, "value");
        if (known->numeric) {
            if (!threshold) {
                problems_.Add(Key(place, "value"), "missing");
                return std::nullopt;
            }
            const auto n = Number(*threshold, Key(place, "value"), problems_);
            if (!n)
                return std::nullopt;
            c.threshold = *n;
        } else if (threshold) {
            problems_.Add(Key(place, "value"), "mode " + Quoted(*mode) + " takes no value");
        }
        return c;
    }

    // Held by reference, so the source and the problem report must outlive the reader.
    // ReadController ensures this by using a temporary reader within a single statement.
    const AnimationFileReader::ClipSource& clipSource_;
    FileProblems& problems_;
    std::vector<Controller::Parameter> parameters_;
    // States and blend tree children refer to clips by their position in this list, so entries are
    // appended and not reordered.
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

// --- rigs -----------------------------------------------------------------------------------

std::optional<RigDefinition::Limb> ReadLimb(const Json& value, const std::string& place,
                                            FileProblems& problems) {
    // An unusable shape makes the whole limb fail, and the bone is then kept with a default limb,
    // which has no shape. Bad numbers or a bad axis merely fall back to defaults.
    if (!Object(value, place, {"shape", "length", "radius", "axis"}, problems))
        return std::nullopt;
    RigDefinition::Limb limb;
    const auto shape = StringAt(value, "shape", place, problems);
    if (!shape)
        return std::nullopt;
    if (*shape == "box")
        limb.shape = RigDefinition::LimbShape::Box;
    else if (*shape == "capsule")
        limb.shape = RigDefinition::LimbShape::Capsule;
    else if (*shape == "sphere")
        limb.shape = RigDefinition::LimbShape::Sphere;
    else {
        problems.Add(Key(place, "shape"),
                     "unknown limb shape " + Quoted(*shape) + " (box, capsule or sphere)");
        return std::nullopt;
    }
    limb.length = NumberAt(value, "length", place, 0.0f, 0.0f, problems);
    limb.radius = NumberAt(value, "radius", place, 0.05f, 0.0f, problems);
    if (const Json* axis = Member(value, "axis")) {
        const auto read = ReadVector3(*axis, Key(place, "axis"), problems);
        // Normalized because the axis is multiplied by a length in metres to place the limb: [0,
        // 0, 2] becomes (0, 0, 1). The limit applies to the squared length. A zero or unreadable
        // axis leaves the limb's default, (0, -1, 0).
        if (read && read->sqrMagnitude() > 1e-8f)
            limb.axis = read->normalized();
        else if (read)
            problems.Add(Key(place, "axis"), "a limb axis must not be zero");
    }
    return limb;
}

}  // namespace

AnimationClip AnimationFileReader::ReadClip(const std::string& file, const std::string& name,
                                            std::vector<ContentProblem>& problems) {
    const std::optional<Json> root = ReadJson(file, problems);
    FileProblems report(file, problems);
    // The test for an empty root must come first, as the second operand dereferences it. On
    // failure the caller still gets a clip with the right name, one second long and without tracks
    // or events.
    if (!root || !Object(*root, "", {"length", "loop", "bones", "events"}, report))
        return AnimationClip(name, 1, false, {}, {});
    const Json* lengthValue = Member(*root, "length");
    // The length is settled before bones and events, since their times are checked against it.
    // When it is missing or bad it stays 1, so times beyond 1 are then reported as well.
    float length = 1;
    if (!lengthValue) {
        report.Add("length", "missing");
    } else if (const auto read = Number(*lengthValue, "length", report)) {
        if (*read > 0)
            length = *read;
        else
            report.Add("length", "a clip's length must be above 0");
    }
    const bool loop = BoolAt(*root, "loop", "", false, report);
    std::vector<AnimationClip::Track> tracks;
    if (const Json* bones = Member(*root, "bones")) {
        if (!bones->is_object()) {
            report.Expected("bones", "an object of bone names", *bones);
        } else {
            // Tracks follow the order of the file, which the JSON type keeps.
            for (const auto& [bone, channels] : bones->items()) {
                const std::string at = Key("bones", bone);
                if (!channels.is_object()) {
                    report.Expected(at, "an object", channels);
                    continue;
                }
                AnimationClip::Track track;
                track.bone = bone;
                for (const auto& [channel, keys] : channels.items()) {
                    // The channel picks both the key type and the function that reads its values;
                    // the remaining checks are shared in ReadKeys.
                    if (channel == "rotation")
                        track.rotations = ReadKeys<AnimationClip::RotationKey>(keys, Key(at, channel), length,
                                                                               ReadRotation, report);
                    else if (channel == "position")
                        track.positions = ReadKeys<AnimationClip::PositionKey>(keys, Key(at, channel), length,
                                                                               ReadVector3, report);
                    else
                        report.Add(Key(at, channel), "unknown key");
                }
                // A track is kept even when its channels yield no keys, so whoever plays the clip
                // has to allow for empty lists.
                tracks.push_back(std::move(track));
            }
        }
    }
    std::vector<AnimationEvent> events;
    if (const Json* list = Member(*root, "events")) {
        if (!list->is_array()) {
            report.Expected("events", "an array", *list);
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (auto event = ReadEvent((*list)[i], Index("events", i), length, report))
                    events.push_back(std::move(*event));
            }
        }
    }
    // Events may stand in any order in the file, unlike keys. The stable sort puts them in time
    // order and keeps the file's order for events at the same time.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return AnimationClip(name, length, loop, std::move(tracks), std::move(events));
}

AnimatorController AnimationFileReader::ReadController(const std::string& file, const std::string& name,
                                                       const ClipSource& clips,
                                                       std::vector<ContentProblem>& problems) {
    const std::optional<Json> root = ReadJson(file, problems);
    // Whether the root is an object is left to the reader, which checks it together with the
    // permitted keys.
    if (!root)
        return AnimatorController(name, {}, {}, {});
    FileProblems report(file, problems);
    return ControllerReader(clips, report).Read(*root, name);
}

RigDefinition AnimationFileReader::ReadRig(const std::string& file, std::vector<ContentProblem>& problems) {
    const std::optional<Json> root = ReadJson(file, problems);
    FileProblems report(file, problems);
    if (!root || !Object(*root, "", {"bones"}, report))
        return {};
    const Json* list = Member(*root, "bones");
    if (!list || !list->is_array() || list->empty()) {
        report.Add("bones", "a rig needs a list of at least one bone");
        return {};
    }
    std::vector<RigDefinition::Bone> bones;
    // Searches the bones accepted so far. The list is captured by reference, so each call sees the
    // bones added since the last one.
    const auto find = [&bones](std::string_view name) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (bones[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = Index("bones", i);
        const Json& value = (*list)[i];
        if (!Object(value, at, {"name", "parent", "position", "rotation", "limb"}, report))
            continue;
        RigDefinition::Bone bone;
        const auto name = StringAt(value, "name", at, report);
        if (!name)
            continue;
        // The first bone of a name stays. A second one could not be told apart, since parents and
        // later lookups go by name.
        if (find(*name) >= 0) {
            report.Add(Key(at, "name"), "duplicate bone " + Quoted(*name));
            continue;
        }
        bone.name = *name;
        if (const Json* parent = Member(value, "parent")) {
            const auto parentName = String(*parent, Key(at, "parent"), report);
            // A parent is found only if it was accepted earlier, so its index is lower than the
            // child's and building the bones in list order works. When a bone is dropped, bones
            // that name it as parent fail here in turn, so one mistake can bring several reports.
            bone.parent = parentName ? find(*parentName) : -1;
            if (parentName && bone.parent < 0)
                report.Add(Key(at, "parent"), "no earlier bone " + Quoted(*parentName));
            if (bone.parent < 0)
                continue;
        } else if (!bones.empty()) {
            report.Add(Key(at, "parent"), "only the first bone is the root; every other names its parent");
            continue;
        }
        // From here on, problems are reported but the bone is kept with defaults, so that its
        // children still find their parent.
        if (const Json* position = Member(value, "position"))
            bone.position = ReadVector3(*position, Key(at, "position"), report).value_or(Vector3::zero);
        if (const Json* rotation = Member(value, "rotation"))
            bone.rotation =
                ReadRotation(*rotation, Key(at, "rotation"), report).value_or(Quaternion::identity);
        if (const Json* limb = Member(value, "limb"))
            bone.limb = ReadLimb(*limb, Key(at, "limb"), report).value_or(RigDefinition::Limb{});
        // Added last, so a bone that names itself as its parent is not found and gets reported.
        bones.push_back(std::move(bone));
    }
    return RigDefinition(std::move(bones));
}

}  // namespace eng::detail
