// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutOfMemory.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool outOfMemory = false;

// Every delete frees through here. Out of line, as the compiler would
// otherwise inline a delete where the standard library frees what it
// allocated through operator new, and take the free() there for a mismatch:
// it cannot see that this operator new allocates with malloc.
[[gnu::noinline]] void Release(void* Block) noexcept
{
    std::free(Block);
}

} // namespace

TOutOfMemory::TOutOfMemory()
{
    outOfMemory = true;
}

TOutOfMemory::~TOutOfMemory()
{
    outOfMemory = false;
}

// The replaceable allocation functions, all of them on malloc and free so
// that every new meets its own delete, also under AddressSanitizer, whose
// versions these replace. The aligned ones are left alone, in pairs.
void* operator new(std::size_t Size)
{
    void* block = outOfMemory ? nullptr : std::malloc(Size == 0 ? 1 : Size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* operator new[](std::size_t Size)
{
    return operator new(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(Size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return operator new(Size, std::nothrow);
}

void operator delete(void* Block) noexcept
{
    Release(Block);
}

void operator delete[](void* Block) noexcept
{
    Release(Block);
}

void operator delete(void* Block, std::size_t) noexcept
{
    Release(Block);
}

void operator delete[](void* Block, std::size_t) noexcept
{
    Release(Block);
}

void operator delete(void* Block, const std::nothrow_t&) noexcept
{
    Release(Block);
}

void operator delete[](void* Block, const std::nothrow_t&) noexcept
{
    Release(Block);
}
