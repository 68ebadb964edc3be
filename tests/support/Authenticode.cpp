// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Authenticode.h"

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// One DER element: its tag byte and its contents.
struct TElement {
    unsigned char Tag;
    // A view into the string given to SignedProgramName, not a copy, so an element must not
    // outlive that string.
    std::string_view Contents;
};

namespace Tag {
constexpr unsigned char Oid = 0x06;
constexpr unsigned char Sequence = 0x30;
constexpr unsigned char Set = 0x31;
// Context tag 0 comes in two forms: 0xa0 is constructed and wraps a further element, while 0x80 is
// primitive and holds the string's bytes directly.
constexpr unsigned char Explicit0 = 0xa0;
constexpr unsigned char Unicode = 0x80;
constexpr unsigned char Ascii = 0x81;
} // namespace Tag

// SpcSpOpusInfo, 1.3.6.1.4.1.311.2.1.12, as DER writes the identifier.
constexpr std::string_view OpusInfo("\x2b\x06\x01\x04\x01\x82\x37\x02\x01\x0c", 10);

// As it never returns, functions with a result can end in a call to it.
[[noreturn]] void Malformed(const std::string& What)
{
    throw std::runtime_error("the signature is not what Windows reads: " + What);
}

// The elements one after another in Bytes.
std::vector<TElement> Elements(std::string_view Bytes)
{
    std::vector<TElement> elements;
    while (!Bytes.empty()) {
        if (Bytes.size() < 2)
            Malformed("an element ends early");
        const auto tag = static_cast<unsigned char>(Bytes[0]);
        std::size_t length = static_cast<unsigned char>(Bytes[1]);
        std::size_t header = 2;
        if (length & 0x80) {
            // Long form: the low seven bits count the length octets that follow, high byte first.
            // 0x82 0x01 0x0a has two, which give length 266 and a header of 4 bytes. No octets
            // would be BER's indefinite length, and at most four keep the value within 32 bits.
            const std::size_t octets = length & 0x7f;
            if (octets == 0 || octets > 4 || Bytes.size() < 2 + octets)
                Malformed("a length DER does not allow");
            length = 0;
            for (std::size_t i = 0; i < octets; ++i)
                length = (length << 8) | static_cast<unsigned char>(Bytes[2 + i]);
            header += octets;
        }
        // The checks above ensure that Bytes holds the whole header, so the subtraction cannot
        // wrap, whereas header + length could where std::size_t has 32 bits.
        if (Bytes.size() - header < length)
            Malformed("an element runs past its parent");
        elements.push_back({tag, Bytes.substr(header, length)});
        Bytes.remove_prefix(header + length);
    }
    return elements;
}

// The first element of Parent's contents with Wanted as its tag.
std::string_view Child(std::string_view Parent, unsigned char Wanted, const char* What)
{
    // The whole parent is parsed before the search, so a malformed sibling throws even when it
    // follows the wanted element.
    for (const TElement& element : Elements(Parent))
        if (element.Tag == Wanted)
            return element.Contents;
    Malformed(std::string("no ") + What);
}

// The contents of the only element in Bytes, which must carry Wanted.
std::string_view Only(std::string_view Bytes, unsigned char Wanted, const char* What)
{
    const std::vector<TElement> elements = Elements(Bytes);
    // Unlike Child, this tolerates no neighbours: two zero bytes after the element would parse as
    // a second, empty one and throw.
    if (elements.size() != 1 || elements[0].Tag != Wanted)
        Malformed(std::string("no single ") + What);
    return elements[0].Contents;
}

// SignedData's first signer: ContentInfo { type, [0] SignedData { version,
// digest algorithms, content, [0] certificates, [1] CRLs, signer infos } }.
std::string_view FirstSigner(std::string_view Signature)
{
    const std::string_view contentInfo = Only(Signature, Tag::Sequence, "ContentInfo");
    const std::string_view signedData =
        Only(Child(contentInfo, Tag::Explicit0, "SignedData"), Tag::Sequence, "SignedData");
    const std::vector<TElement> parts = Elements(signedData);
    // The digest algorithms are a SET too and come earlier, so the search runs from the back,
    // where the signer infos stand.
    const auto signers = std::find_if(parts.rbegin(), parts.rend(),
                                      [](const TElement& Part) { return Part.Tag == Tag::Set; });
    if (signers == parts.rend())
        Malformed("no signer infos");
    return Child(signers->Contents, Tag::Sequence, "SignerInfo");
}

// The value of the authenticated attribute Oid: Attribute { type, SET { value } }.
std::string_view AuthenticatedAttribute(std::string_view Signer, std::string_view Oid)
{
    for (const TElement& attribute : Elements(Child(Signer, Tag::Explicit0, "authenticated attributes"))) {
        // An attribute of another type is skipped, but one without an identifier makes Child
        // throw.
        if (attribute.Tag != Tag::Sequence || Child(attribute.Contents, Tag::Oid, "attribute type") != Oid)
            continue;
        return Only(Child(attribute.Contents, Tag::Set, "attribute values"), Tag::Sequence, "attribute value");
    }
    Malformed("no SpcSpOpusInfo among the authenticated attributes");
}

// SpcString ::= CHOICE { unicode [0] IMPLICIT BMPString, ascii [1] IMPLICIT IA5String }
std::string SpcString(const TElement& Choice)
{
    if (Choice.Tag == Tag::Ascii) {
        // Where char is signed, byte 0x80 would compare as -128 and pass, hence the cast.
        if (std::any_of(Choice.Contents.begin(), Choice.Contents.end(),
                        [](char Byte) { return static_cast<unsigned char>(Byte) > 0x7f; }))
            Malformed("the name's IA5String holds bytes beyond 7-bit ASCII");
        return std::string(Choice.Contents);
    }
    if (Choice.Tag == Tag::Unicode) {
        if (Choice.Contents.size() % 2 != 0)
            Malformed("the name's BMPString has an odd number of bytes");
        std::u16string units;
        // BMPString puts the high byte first: 0x04 0x22 becomes 0x0422. The even size keeps i + 1
        // in range.
        for (std::size_t i = 0; i < Choice.Contents.size(); i += 2)
            units += static_cast<char16_t>((static_cast<unsigned char>(Choice.Contents[i]) << 8) |
                                           static_cast<unsigned char>(Choice.Contents[i + 1]));
        // The result is UTF-8, with surrogate pairs joined into one character.
        return QString::fromStdU16String(units).toStdString();
    }
    Malformed("the name is neither of SpcString's choices");
}

} // namespace

std::string SignedProgramName(const std::string& Signature)
{
    // SpcSpOpusInfo ::= SEQUENCE { programName [0] EXPLICIT SpcString OPTIONAL, moreInfo [1] ... }
    const std::string_view opusInfo = AuthenticatedAttribute(FirstSigner(Signature), OpusInfo);
    // Elements rather than Only opens the [0] wrapper, because the inner tag may be either of two
    // and SpcString chooses the decoding by it.
    const std::vector<TElement> name = Elements(Child(opusInfo, Tag::Explicit0, "programName"));
    if (name.size() != 1)
        Malformed("programName holds no single SpcString");
    return SpcString(name[0]);
}
