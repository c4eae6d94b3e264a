/*
 * Reaches properties and methods of a QObject by name through Qt's meta-object system.
 * DeclaredProperty looks only at what the class declares, while the free functions use property
 * and setProperty, which also cover values added at run time.
 */
#include "platform/ui/Reflection.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <cstdint>

namespace platform {

std::optional<DeclaredProperty> DeclaredProperty::Find(const QObject* object, const std::string& name) {
    if (!object || name.empty()) return std::nullopt;
    const int index = object->metaObject()->indexOfProperty(name.c_str());
    if (index < 0) return std::nullopt;
    return DeclaredProperty(object->metaObject()->property(index));
}

DeclaredProperty::Kind DeclaredProperty::ValueKind() const {
    // Types are matched exactly, without conversion: a float or QString property is Other.
    const QMetaType type = mProperty.metaType();
    if (type == QMetaType::fromType<bool>()) return Kind::Boolean;
    if (type == QMetaType::fromType<int>()) return Kind::Integer;
    if (type == QMetaType::fromType<double>()) return Kind::Double;
    if (type == QMetaType::fromType<std::string>()) return Kind::Text;
    return Kind::Other;
}

bool BoolProperty(const QObject& object, const std::string& name) { return object.property(name.c_str()).toBool(); }

int IntProperty(const QObject& object, const std::string& name) { return object.property(name.c_str()).toInt(); }

void* PointerProperty(const QObject& object, const std::string& name) {
    // The pointer travels as an unsigned 64-bit integer, the form SetPointerProperty stores. A
    // missing name reads as 0 and so gives null.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(object.property(name.c_str()).toULongLong()));
}

void SetBoolProperty(QObject& object, const std::string& name, bool value) { object.setProperty(name.c_str(), value); }

void SetIntProperty(QObject& object, const std::string& name, int value) {
    object.setProperty(name.c_str(), QVariant(value));
}

void SetPointerProperty(QObject& object, const std::string& name, const void* pointer) {
    object.setProperty(name.c_str(),
                       QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(pointer))));
}

// Setting an invalid QVariant is how Qt removes a run-time property; a declared one stays part of
// the object.
void ClearProperty(QObject& object, const std::string& name) { object.setProperty(name.c_str(), QVariant()); }

bool CallWithBytes(QObject& object, const char* method, const std::string& bytes) {
    // A direct connection runs the method in the calling thread before this returns, whichever
    // thread the object belongs to.
    return QMetaObject::invokeMethod(&object, method, Qt::DirectConnection,
                                     Q_ARG(QByteArray, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

} // namespace platform
