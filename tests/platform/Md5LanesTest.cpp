#include "platform/Md5Lanes.h"
#include "platform/Toolbox.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

QString libraryMd5(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

}  // namespace

// Digests made eight or sixteen at a time equal the library's, whatever the lengths: every padding case
// (0 to 200 bytes crosses the one- and two-block tails twice), long strings beside short ones so
// that lanes finish and take new strings at different times, equal strings, one string alone.
TEST(Md5Lanes, DigestsEqualTheLibrarys) {
    std::mt19937 rng(7);
    std::vector<QByteArray> held;
    for (int n = 0; n <= 200; ++n) {
        QByteArray b(n, Qt::Uninitialized);
        for (char& c : b) c = static_cast<char>(rng());
        held.push_back(b);
    }
    for (const int n : {1 << 20, 65536, 65537, 4095, 100000, 3}) {
        QByteArray b(n, Qt::Uninitialized);
        for (char& c : b) c = static_cast<char>(rng());
        held.push_back(b);
        held.push_back(b);
    }
    const std::vector<QByteArrayView> inputs(held.begin(), held.end());
    std::vector<QString> expected;
    for (const QByteArrayView in : inputs) expected.push_back(libraryMd5(in));
    EXPECT_EQ(Md5Lanes::hexDigests(inputs), expected);
    EXPECT_EQ(stamTextMD5(QByteArrayView()), libraryMd5(QByteArrayView()));
    for (const int width : {8, 16}) {
        if (!(width == 8 ? Md5Lanes::onLanes() : Md5Lanes::wideOnLanes())) {
            EXPECT_TRUE(Md5Lanes::hexDigestsOnLanes(inputs, width).empty()) << width;
            continue;
        }
        EXPECT_EQ(Md5Lanes::hexDigestsOnLanes(inputs, width), expected) << width;
        for (size_t count : {size_t(1), size_t(2), size_t(9), size_t(16), size_t(17), size_t(33)}) {
            const std::vector<QByteArrayView> few(inputs.end() - static_cast<std::ptrdiff_t>(count), inputs.end());
            const std::vector<QString> want(expected.end() - static_cast<std::ptrdiff_t>(count), expected.end());
            EXPECT_EQ(Md5Lanes::hexDigestsOnLanes(few, width), want) << width << " " << count;
        }
        EXPECT_TRUE(Md5Lanes::hexDigestsOnLanes({}, width).empty());
    }
    EXPECT_TRUE(Md5Lanes::hexDigestsOnLanes(inputs, 4).empty());
}
