#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

// MD5 digests of many byte strings at once. One digest is a serial chain of blocks, so a single
// string cannot go faster; but on a CPU with AVX2 eight strings advance together, one on each
// 32-bit lane of the vector registers. Elsewhere OpenSSL digests them one after another. Either
// way each text equals the string's ordinary MD5.
class Md5Lanes {
public:
    // The digests as 32 lower-case hexadecimal digits, in the order of `inputs`.
    static std::vector<QString> hexDigests(const std::vector<QByteArrayView>& inputs);
    // Whether this CPU digests on lanes.
    static bool onLanes();
    // Digests on lanes regardless of what `onLanes` says (the tests check both against OpenSSL);
    // empty when the CPU has no AVX2.
    static std::vector<QString> hexDigestsOnLanes(const std::vector<QByteArrayView>& inputs);
};
