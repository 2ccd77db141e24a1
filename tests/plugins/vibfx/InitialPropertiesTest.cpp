// What every vibfx effect writes into a new unit for the wizard answers: nothing at all for
// the slides, the answer itself or a choice made from it for the others.

#include "VibFxTestKit.h"

#include <optional>

namespace initial_properties_test {

using namespace vibfx_test;

namespace {

using Map = std::map<int, double>;

// Effects first..last with the answers (none: an empty list) write exactly the map.
struct SCase {
    std::size_t first;
    std::size_t last;
    std::optional<int> answer;
    Map written;
};

const std::optional<int> kNone;
const Map kShiver = {{0x909A, 1}, {0x909B, 1}, {0x909C, 1}, {0x909D, 1}, {0x909E, 1}, {0x909F, 1}};

const SCase kCases[] = {
    // Pop-out: the direction answered, both axes without an answer.
    {0, 0, kNone, {{0x9052, 2}}},
    {0, 0, 0, {{0x9052, 0}}},
    {0, 0, 1, {{0x9052, 1}}},
    {0, 0, 2, {{0x9052, 2}}},
    // Tilt: 45 degrees whatever the answer.
    {1, 1, kNone, {{0x2120, 45}}},
    {1, 1, 0, {{0x2120, 45}}},
    {1, 1, 1, {{0x2120, 45}}},
    {1, 1, 2, {{0x2120, 45}}},
    // Sway: upright sway for any answer but 0.
    {2, 2, kNone, {{0x9053, 0}, {0x2116, 15}}},
    {2, 2, 0, {{0x9053, 0}, {0x2116, 15}}},
    {2, 2, 1, {{0x9053, 1}, {0x2116, 15}}},
    {2, 2, 2, {{0x9053, 1}, {0x2116, 15}}},
    // Shake: along +x (3 o'clock) without an answer or for 0, else along -y.
    {3, 3, kNone, {{0x9062, 3}, {0x9051, 2}, {0x9050, 1}}},
    {3, 3, 0, {{0x9062, 3}, {0x9051, 2}, {0x9050, 1}}},
    {3, 3, 1, {{0x9062, 0}, {0x9051, 2}, {0x9050, 1}}},
    {3, 3, 2, {{0x9062, 0}, {0x9051, 2}, {0x9050, 1}}},
    // Rotate and Spin: one turn; the way or the axis from the answer.
    {4, 4, kNone, {{0x9054, 1}, {0x9099, 0}}},
    {4, 4, 0, {{0x9054, 1}, {0x9099, 0}}},
    {4, 4, 1, {{0x9054, 1}, {0x9099, 1}}},
    {4, 4, 2, {{0x9054, 1}, {0x9099, 1}}},
    {5, 5, kNone, {{0x9054, 1}, {0x9063, 0}}},
    {5, 5, 0, {{0x9054, 1}, {0x9063, 0}}},
    {5, 5, 1, {{0x9054, 1}, {0x9063, 3}}},
    {5, 5, 2, {{0x9054, 1}, {0x9063, 3}}},
    // Shiver: every strength 1.
    {6, 6, kNone, kShiver},
    {6, 6, 0, kShiver},
    {6, 6, 1, kShiver},
    {6, 6, 2, kShiver},
    // Blur: horizontal without an answer.
    {7, 7, kNone, {{0x9052, 0}}},
    {7, 7, 0, {{0x9052, 0}}},
    {7, 7, 1, {{0x9052, 1}}},
    {7, 7, 2, {{0x9052, 2}}},
    // The zoom fades: a turn either way by the answer (none for an answer past 2), easing into
    // rest, fading.
    {8, 9, kNone, {{0x2120, 0}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {8, 9, 0, {{0x2120, 0}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {8, 9, 1, {{0x2120, 360}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {8, 9, 2, {{0x2120, -360}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {8, 9, 3, {{0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {10, 11, kNone, {{0x2120, 0}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {10, 11, 0, {{0x2120, 0}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {10, 11, 1, {{0x2120, 360}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {10, 11, 2, {{0x2120, -360}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {10, 11, 3, {{0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    // The spinning fades: the axis answered, one turn.
    {12, 12, kNone, {{0x9053, 0}, {0x9054, 1}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {12, 12, 0, {{0x9053, 0}, {0x9054, 1}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {12, 12, 1, {{0x9053, 1}, {0x9054, 1}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {12, 12, 2, {{0x9053, 2}, {0x9054, 1}, {0x7000, 1}, {0x7001, 0}, {0x9060, 1}}},
    {13, 13, kNone, {{0x9053, 0}, {0x9054, 1}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {13, 13, 0, {{0x9053, 0}, {0x9054, 1}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {13, 13, 1, {{0x9053, 1}, {0x9054, 1}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    {13, 13, 2, {{0x9053, 2}, {0x9054, 1}, {0x7000, 0}, {0x7001, 1}, {0x9061, 1}}},
    // The slides write nothing.
    {14, 17, kNone, {}},
    {14, 17, 0, {}},
    {14, 17, 1, {}},
    {14, 17, 2, {}},
    // Blur in and out: the direction answered, no fading.
    {18, 18, kNone, {{0x9052, 0}, {0x7000, 1}, {0x7001, 0}, {0x9060, 0}}},
    {18, 18, 0, {{0x9052, 0}, {0x7000, 1}, {0x7001, 0}, {0x9060, 0}}},
    {18, 18, 1, {{0x9052, 1}, {0x7000, 1}, {0x7001, 0}, {0x9060, 0}}},
    {18, 18, 2, {{0x9052, 2}, {0x7000, 1}, {0x7001, 0}, {0x9060, 0}}},
    {19, 19, kNone, {{0x9052, 0}, {0x7000, 0}, {0x7001, 1}, {0x9061, 0}}},
    {19, 19, 0, {{0x9052, 0}, {0x7000, 0}, {0x7001, 1}, {0x9061, 0}}},
    {19, 19, 1, {{0x9052, 1}, {0x7000, 0}, {0x7001, 1}, {0x9061, 0}}},
    {19, 19, 2, {{0x9052, 2}, {0x7000, 0}, {0x7001, 1}, {0x9061, 0}}},
    // Blur-slide: the side answered, level 2.
    {20, 21, kNone, {{0x9098, 0}, {0x9051, 2}}},
    {20, 21, 0, {{0x9098, 0}, {0x9051, 2}}},
    {20, 21, 1, {{0x9098, 1}, {0x9051, 2}}},
    {20, 21, 2, {{0x9098, 2}, {0x9051, 2}}},
    // Shade: density 2. Slice: the orientation answered, density 2.
    {22, 29, kNone, {{0x9069, 2}}},
    {22, 29, 0, {{0x9069, 2}}},
    {22, 29, 1, {{0x9069, 2}}},
    {22, 29, 2, {{0x9069, 2}}},
    {30, 31, kNone, {{0x9053, 0}, {0x9069, 2}}},
    {30, 31, 0, {{0x9053, 0}, {0x9069, 2}}},
    {30, 31, 1, {{0x9053, 1}, {0x9069, 2}}},
    {30, 31, 2, {{0x9053, 2}, {0x9069, 2}}},
};

}  // namespace

TEST(InitialProperties, EveryEffectWritesExactlyItsPropertiesForTheAnswers)
{
    for (const SCase& c : kCases)
        for (std::size_t index = c.first; index <= c.last; ++index) {
            const std::vector<int> answers = c.answer ? std::vector<int>{*c.answer} : std::vector<int>{};
            Map written;
            EXPECT_TRUE(EffectAt(index).GetInitialProperties(answers, wxSize(640, 480), written));
            EXPECT_EQ(written, c.written) << "effect " << index << " answer " << (c.answer ? *c.answer : -1);
        }
}

}  // namespace initial_properties_test
