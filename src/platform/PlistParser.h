// A small reader for XML property lists (sprite sheets, particle lists).
//
// Understands dict/key/string/integer/real/true/false/array, plus date and
// data kept as their text. Anything else, a dict key without a value, or a
// number that does not parse completely is an error: the caller gets false
// and a one-line reason, never a half-read value.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace eng {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Array, Dict };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    const std::string& getString() const { return string_; }
    double getNumber() const { return number_; }
    bool getBool() const { return bool_; }
    const Array& getArray() const { return array_; }
    const Dict& getDict() const { return dict_; }
    // nullptr when this is no dict or the key is absent.
    const PlistValue* find(const std::string& key) const;

    static PlistValue makeString(std::string s);
    static PlistValue makeNumber(double v, bool integer);
    static PlistValue makeBool(bool b);
    static PlistValue makeArray(Array a);
    static PlistValue makeDict(Dict d);

private:
    Type type_ = Type::Null;
    std::string string_;
    double number_ = 0;
    bool bool_ = false;
    Array array_;
    Dict dict_;
};

// Parses a whole document; its root is the first element inside <plist>.
bool parsePlist(const std::string& xml, PlistValue& out, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}" (spaces allowed). False unless the whole text parses.
bool parsePlistVec2(const std::string& s, Vec2& out);
bool parsePlistSize(const std::string& s, Size& out);
bool parsePlistRect(const std::string& s, Rect& out);

}  // namespace eng
