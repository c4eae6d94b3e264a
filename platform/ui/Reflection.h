#pragma once
// An object's members reached by name: its declared properties (those data binding reads and writes),
// the values kept under a name on any object (declared or added at run time), and a method called by name.

#include <QMetaProperty>
#include <QVariant>
#include <optional>
#include <string>

class QObject;

namespace platform {

// A property the object's class declares; values added at run time under a name are not among them, so
// that a misspelt name never creates one.
class DeclaredProperty {
public:
    // What the property holds, as far as the program's values care.
    enum class Kind { Boolean, Integer, Double, Text, Other };

    static std::optional<DeclaredProperty> Find(const QObject* object, const std::string& name);

    bool Readable() const { return mProperty.isReadable(); }
    bool Writable() const { return mProperty.isWritable(); }
    Kind ValueKind() const;
    QVariant Read(const QObject* object) const { return mProperty.read(object); }
    void Write(QObject* object, const QVariant& value) const { mProperty.write(object, value); }

private:
    explicit DeclaredProperty(const QMetaProperty& property) : mProperty(property) {}
    QMetaProperty mProperty;
};

// The value under the name on the object, declared or added at run time; false, 0 or null when there is none.
bool BoolProperty(const QObject& object, const std::string& name);
int IntProperty(const QObject& object, const std::string& name);
void* PointerProperty(const QObject& object, const std::string& name);
// Keeps a value under the name; a name the class does not declare is added to this object alone.
void SetBoolProperty(QObject& object, const std::string& name, bool value);
void SetIntProperty(QObject& object, const std::string& name, int value);
void SetPointerProperty(QObject& object, const std::string& name, const void* pointer);
// Takes a value added at run time off the object.
void ClearProperty(QObject& object, const std::string& name);

// Calls the object's invokable method of that name at once, with the bytes as its one byte-array argument;
// false when the object has no such method.
bool CallWithBytes(QObject& object, const char* method, const std::string& bytes);

} // namespace platform
