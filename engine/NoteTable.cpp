/*
 * Keeps a fixed 200-entry registry of live note tables under one mutex: add fills the first empty
 * entry, remove clears the matching one, and isEmpty reports when none is left.
 */
#include "engine/NoteTable.h"

bool NoteTablePool::add(NoteTable* table) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto& entry : tables)
    {
        if (entry == nullptr)
        {
            // Duplicates are not checked, so one table added twice needs two removes.
            entry = table;
            return true;
        }
    }
    return false;
}

bool NoteTablePool::remove(NoteTable* table) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto& entry : tables)
    {
        // A null table never matches, so remove(nullptr) returns false.
        if (entry == table && table != nullptr)
        {
            entry = nullptr;
            return true;
        }
    }
    return false;
}

bool NoteTablePool::isEmpty() const noexcept
{
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto* entry : tables)
        if (entry != nullptr)
            return false;
    return true;
}

NoteTablePool& NoteTablePool::instance() noexcept
{
    static NoteTablePool pool;
    return pool;
}
