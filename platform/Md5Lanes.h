#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

// MD5 digests of many byte strings at once. One digest is a serial chain of blocks, so a single
// string cannot go faster; but on a CPU with AVX2 eight strings advance together, one on each
// 32-bit lane of the vector registers, and with AVX-512 sixteen. Elsewhere OpenSSL digests them
// one after another. Either way each text equals the string's ordinary MD5.
class Md5Lanes {
public:
    // The digests as 32 lower-case hexadecimal digits, in the order of `inputs`.
    static std::vector<QString> hexDigests(const std::vector<QByteArrayView>& inputs);
    // Whether this CPU digests on eight lanes (AVX2), on sixteen (AVX-512).
    static bool onLanes();
    static bool wideOnLanes();
    // Digests on `width` lanes (8 or 16) regardless of how many strings there are (the tests
    // check each against OpenSSL); empty when the CPU cannot.
    static std::vector<QString> hexDigestsOnLanes(const std::vector<QByteArrayView>& inputs, int width = 8);
};
