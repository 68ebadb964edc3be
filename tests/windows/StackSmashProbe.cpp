// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Built with the Windows program's own flags: given "smash", it writes past a
// buffer on the stack, over the canary, which must end it with libssp's
// report; given nothing, it ends as usual.

#include <cstdio>
#include <cstring>

namespace {

void CopyText(char* To, const char* From)
{
    std::size_t i = 0;
    do
        To[i] = From[i];
    while (From[i++] != '\0');
}

// Called through a pointer the compiler cannot follow, so that neither it nor
// the fortified calls see the overflow coming: only the canary can.
void (*volatile Copy)(char*, const char*) = CopyText;

__attribute__((noinline)) void PrintThroughABufferOfEight(const char* Text)
{
    char buffer[8];
    Copy(buffer, Text);
    std::puts(buffer);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool smash = argc > 1 && std::strcmp(argv[1], "smash") == 0;
    PrintThroughABufferOfEight(smash ? "far more than eight bytes, over the canary and beyond" : "intact");
    return 0;
}
