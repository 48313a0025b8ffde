/*
 * Checks the decision whether a compressed H.264 packet can be skipped because no other picture
 * needs it. The helpers build the same list of units in both packings, with lengths in front and
 * an avcC record that gives their width, or with start codes and no record, and the answer must
 * agree in both. Whatever is damaged, empty or not clearly a picture without dependants has to be
 * kept, since a wrong skip would spoil the pictures that refer to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "H264Units.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An "avcC" record as far as the unit length: lengthSizeMinusOne in the low bits of its fifth byte.
Bytes Avcc(int lengthSize) {
    // The upper six bits are reserved and set, the lower two hold the width less one: 4 gives
    // 0xFF, 2 gives 0xFD, 1 gives 0xFC.
    return {1, 0x64, 0, 0x1F, static_cast<uint8_t>(0xFC | (lengthSize - 1)), 0xE1, 0};
}

// Units with lengths of lengthSize bytes before each; each unit is its header and two bytes of payload.
Bytes LengthPrefixed(int lengthSize, const std::vector<uint8_t>& headers) {
    Bytes out;
    for (const uint8_t header : headers) {
        // The length is big-endian and always 3, so zeros come first: a width of 4 gives 0, 0, 0,
        // 3 and a width of 1 just 3.
        for (int i = lengthSize - 1; i > 0; --i) out.push_back(0);
        out.push_back(3);
        out.insert(out.end(), {header, 0x88, 0x84});
    }
    return out;
}

Bytes StartCoded(const std::vector<uint8_t>& headers) {
    Bytes out;
    for (const uint8_t header : headers) out.insert(out.end(), {0, 0, 0, 1, header, 0x88, 0x84});
    return out;
}

// A header byte holds the reference importance in bits 5 and 6 and the unit type in the low five
// bits. 0x01, 0x21 and 0x41 are all type 1 slices with importance 0, 1 and 2; only 0 means that
// nothing refers to them.
constexpr uint8_t kNonRefSlice = 0x01, kRefSlice = 0x41, kLowRefSlice = 0x21, kIdr = 0x65, kSei = 0x06,
                  kDelimiter = 0x09, kSps = 0x67, kPps = 0x68, kEndOfSequence = 0x0A, kFiller = 0x0C,
                  kPrefix = 0x0E;

TEST(H264UnitsTest, OnlyAPictureNothingRefersToCanBeLeftOut) {
    // One unit that must be kept keeps the whole packet, wherever it stands. Delimiter,
    // information and filler do not matter beside a slice, but without any slice they do not make
    // a packet disposable.
    const struct {
        const char* name;
        std::vector<uint8_t> headers;
        bool disposable;
    } cases[] = {
        {"non-reference slice", {kNonRefSlice}, true},
        {"two slices of one picture", {kNonRefSlice, kNonRefSlice}, true},
        {"with delimiter, information and filler", {kDelimiter, kSei, kNonRefSlice, kFiller}, true},
        {"reference slice", {kRefSlice}, false},
        {"least reference slice", {kLowRefSlice}, false},
        {"instant refresh", {kIdr}, false},
        {"a referred slice beside one that is not", {kNonRefSlice, kRefSlice}, false},
        {"sequence parameters", {kSps, kNonRefSlice}, false},
        {"picture parameters", {kPps, kNonRefSlice}, false},
        {"end of sequence", {kNonRefSlice, kEndOfSequence}, false},
        {"unit of an extension", {kPrefix, kNonRefSlice}, false},
        {"no picture at all", {kDelimiter, kSei}, false},
    };
    for (const auto& c : cases) {
        // The widths the avcC format allows; 3 is not among them.
        for (const int lengthSize : {1, 2, 4}) {
            const Bytes config = Avcc(lengthSize);
            const Bytes packet = LengthPrefixed(lengthSize, c.headers);
            EXPECT_EQ(osmedia::detail::H264PacketIsDisposable(config.data(), config.size(), packet.data(),
                                                              packet.size()),
                      c.disposable)
                << c.name << ", lengths of " << lengthSize;
        }
        const Bytes annexB = StartCoded(c.headers);
        EXPECT_EQ(osmedia::detail::H264PacketIsDisposable(nullptr, 0, annexB.data(), annexB.size()),
                  c.disposable)
            << c.name << ", start codes";
    }
}

TEST(H264UnitsTest, APacketCutShortOrEmptyIsKept) {
    const Bytes config = Avcc(4);
    Bytes cut = LengthPrefixed(4, {kNonRefSlice});
    // The length still says 3, but only two bytes follow it.
    cut.pop_back();
    const Bytes zeroLength = {0, 0, 0, 0, kNonRefSlice};
    // Three bytes are fewer than the four-byte length itself needs.
    const Bytes shortLength = {0, 0, kNonRefSlice};
    const Bytes noStartCode = {kNonRefSlice, 0x88, 0x84};
    for (const Bytes& packet : {cut, zeroLength, shortLength}) {
        EXPECT_FALSE(osmedia::detail::H264PacketIsDisposable(config.data(), config.size(), packet.data(),
                                                             packet.size()));
    }
    // Without a record the packet is searched for start codes; this one has none, though its first
    // byte would pass as a disposable slice.
    EXPECT_FALSE(osmedia::detail::H264PacketIsDisposable(nullptr, 0, noStartCode.data(), noStartCode.size()));
    EXPECT_FALSE(osmedia::detail::H264PacketIsDisposable(config.data(), config.size(), nullptr, 0));
}

}  // namespace
