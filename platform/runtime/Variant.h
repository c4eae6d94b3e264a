#pragma once
// The one value type of the program, with the conversion and comparison rules of the original run time.
// Numbers are written with "." whatever the locale. Conversions raise VBError: 6 overflow, 13 type mismatch,
// 94 invalid use of Null.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/runtime/VBError.h"

namespace vb {

// Base of every class whose objects travel in a Variant (VB object variables).
class CObject : public std::enable_shared_from_this<CObject> {
public:
    virtual ~CObject() = default;
    // The class name TypeName reports ("CAttribute").
    virtual std::string ClassName() const { return "Object"; }
};
using ObjectRef = std::shared_ptr<CObject>;

// VarType numbers.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};
inline constexpr NullValue Null{};

// A Date is carried as an automation date (days since 1899-12-30, time as the fraction).
struct DateValue {
    double OADate = 0;
    bool operator==(const DateValue&) const = default;
};

constexpr int errInvalidUseOfNull = 94;

class Variant {
public:
    Variant() = default;  // Empty
    Variant(NullValue) : mValue(NullValue{}) {}
    Variant(bool b) : mValue(b) {}
    Variant(std::int16_t i) : mValue(i) {}
    Variant(std::int32_t l) : mValue(l) {}
    Variant(float f) : mValue(f) {}
    Variant(double d) : mValue(d) {}
    Variant(DateValue d) : mValue(d) {}
    Variant(const char* s) : mValue(std::string(s)) {}
    Variant(std::string s) : mValue(std::move(s)) {}
    Variant(ObjectRef o) : mValue(std::move(o)) {}
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<CObject, T> && !std::is_same_v<T, CObject>>>
    Variant(std::shared_ptr<T> o) : mValue(ObjectRef(std::move(o))) {}

    // Kept out so that a size or a 64-bit count never silently picks a variant type: convert explicitly.
    Variant(char) = delete;
    Variant(long) = delete;
    Variant(long long) = delete;
    Variant(unsigned) = delete;
    Variant(unsigned long) = delete;
    Variant(unsigned long long) = delete;

    VarType Type() const;
    bool IsEmpty() const { return mValue.index() == 0; }
    bool IsNull() const { return std::holds_alternative<NullValue>(mValue); }
    bool IsObject() const { return std::holds_alternative<ObjectRef>(mValue); }
    bool IsString() const { return std::holds_alternative<std::string>(mValue); }
    bool IsBoolean() const { return std::holds_alternative<bool>(mValue); }
    // Integer, Long, Single, Double, Date or Boolean: a value that takes part in arithmetic as a number.
    bool IsNumberType() const;

    // Direct access to the stored value of that exact type; any other type raises 13.
    bool GetBoolean() const;
    std::int16_t GetInteger() const;
    std::int32_t GetLong() const;
    float GetSingle() const;
    double GetDouble() const;
    DateValue GetDate() const;
    const std::string& GetString() const;
    const ObjectRef& GetObject() const;

    // The object cast to T; empty when the variant holds no object or another class.
    template <typename T>
    std::shared_ptr<T> As() const {
        if (auto p = std::get_if<ObjectRef>(&mValue)) return std::dynamic_pointer_cast<T>(*p);
        return {};
    }

    // Same type and same value (objects: same object).
    bool Identical(const Variant& other) const { return mValue == other.mValue; }

private:
    std::variant<std::monostate, NullValue, bool, std::int16_t, std::int32_t, float, double, DateValue, std::string,
                 ObjectRef>
        mValue;
};

inline Variant Empty() { return Variant(); }
inline Variant Integer(int i) { return Variant(static_cast<std::int16_t>(i)); }  // no range check: use CInt for that
inline Variant Long(std::int32_t l) { return Variant(l); }
inline Variant Date(double oaDate) { return Variant(DateValue{oaDate}); }

// --- Conversions (VB semantics: rounding half to even, "." as decimal point) ---
std::string CStr(const Variant& v);
std::int16_t CInt(const Variant& v);
std::int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
DateValue CDate(const Variant& v);
// CVar of a text that holds a number: the number (Integer, Long or Double, the narrowest that holds it).
// Other texts stay texts.
Variant CVar(const std::string& text);

// Text forms of numbers exactly as CStr writes them.
std::string NumberText(double d);  // up to 15 significant digits, "1E+20" style exponents
std::string NumberText(float f);   // up to 7 significant digits
std::string NumberText(std::int32_t l);
std::string BooleanText(bool b);   // "True" / "False"

// Val: the number at the start of a text (blanks ignored, "&H" and "&O" prefixes), 0 when none; a number too
// large for a Double raises 6. A hexadecimal or octal number has its literal's type: "&HFFFF" is -1.
double Val(const std::string& s);
// True when the value converts to a number: numbers, Booleans, Empty, and texts that hold a number. A Date is
// no number here, as in the original.
bool IsNumeric(const Variant& v);
inline bool IsEmpty(const Variant& v) { return v.IsEmpty(); }
inline bool IsNull(const Variant& v) { return v.IsNull(); }
inline bool IsObject(const Variant& v) { return v.IsObject(); }
// "Empty", "Null", "Integer", "Long", "Single", "Double", "Date", "String", "Boolean", the object's class name,
// or "Nothing" for an empty object reference.
std::string TypeName(const Variant& v);

// Parses a text as a number the way the conversions do (blanks around, sign, digits, ".", exponent, "&H"/"&O").
// False when the text is no number.
bool TryParseNumber(const std::string& s, double& out);

// --- Comparisons: explicit, never through operator== ---
// VB's "=" between two Variants: numbers numerically (Empty as 0, Boolean True as -1), texts byte by byte
// (Empty as ""), a number and a text unequal, Null never equal, objects by identity (an object and a value unequal).
bool VarEquals(const Variant& a, const Variant& b);
// -1, 0 or 1 with the same rules; a number sorts before a text, Null raises 94, an object 13.
int VarCompare(const Variant& a, const Variant& b);
// The CStr forms compared byte by byte (Null compares as ""; an object raises 13 as CStr does).
bool TextEquals(const Variant& a, const Variant& b);

} // namespace vb
