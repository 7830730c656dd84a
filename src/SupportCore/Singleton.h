#pragma once

#include "SupportCore/Exception.h"

#include <atomic>

inline namespace ravo {

/// Publishes an instance of T, which it does not own, for as long as this registration lives.
template <class T>
class Singleton {
public:
    explicit Singleton(T* instance)
    {
        if (!instance)
            throw Exception("Singleton") << "NULL instance";
        if (T* none = nullptr; !s_instance.compare_exchange_strong(none, instance))
            throw Exception("Singleton") << "instance already set";
    }

    virtual ~Singleton() { s_instance = nullptr; }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& getInstance()
    {
        T* instance = find();
        if (!instance)
            throw Exception("Singleton::getInstance()") << "NULL instance";
        return *instance;
    }

    /// Null when none is published.
    static T* find() noexcept { return s_instance; }

private:
    static inline std::atomic<T*> s_instance = nullptr;
};

} // namespace ravo
