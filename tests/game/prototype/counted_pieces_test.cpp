// The prototype's counted pieces: every entry into a PopCorn's trigger volume (or of a PopCorn
// into one) adds one to the score and logs the new value, whatever the other body's tag; a piece
// that hits a body tagged "Dest" is removed, and nothing else removes it.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "game/foundation/scene_ids.h"
#include "game/prototype/manager_gecici.h"
#include "game/prototype/pop_corn.h"
#include "game/prototype/prototype_names.h"
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

class CountedPieces : public PhysicsTest {
protected:
    CountedPieces() { score = &GameObject::Create(prototype::name::kManagers).AddComponent<Manager_Gecici>(); }
    std::vector<std::string> ScoreLines() const {
        std::vector<std::string> out;
        for (const auto& line : capture.Lines())
            if (line.level == LogLevel::Info) out.push_back(line.text);
        return out;
    }
    Manager_Gecici* score = nullptr;
    LogCapture capture;
};

TEST_F(CountedPieces, EachBodyEnteringTheVolumeCountsOnceWhateverItsTag) {
    GameObject& counter = Volume("Counter", Vec3(0.0f), Vec3(10.0f, 0.4f, 10.0f));
    counter.AddComponent<PopCorn>();
    Floor(Vec3(0.0f, -0.5f, 0.0f));  // the floor's top is inside the volume: the balls come to rest in it
    const char* tags[] = {scene::tag::kPopcorn, "Untagged", prototype::tag::kDest, scene::tag::kPopcornx};
    for (int i = 0; i < 4; ++i) Ball("Ball " + std::to_string(i), Vec3(2.0f * i - 3.0f, 1.0f + 0.5f * i, 0.0f)).set_tag(tags[i]);
    Steps(250);
    EXPECT_EQ(score->score(), 4) << "one each, though they stay inside";
    EXPECT_EQ(ScoreLines(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(CountedPieces, ABodyLeavingAndComingBackCountsAgain) {
    GameObject& counter = Volume("Counter", Vec3(0.0f), Vec3(1.0f));
    counter.AddComponent<PopCorn>();
    GameObject& pusher = Ball("Pusher", Vec3(-3.0f, 0.0f, 0.0f));
    pusher.GetComponent<Rigidbody>()->set_isKinematic(true);
    for (float x : {-3.0f, 0.0f, 0.1f, 3.0f, 0.0f, -3.0f}) {  // in, still in, out, in, out
        pusher.transform().SetPosition(Vec3(x, 0.0f, 0.0f));
        Steps(2);
    }
    EXPECT_EQ(score->score(), 2);
}

TEST_F(CountedPieces, APieceEnteringAVolumeCountsItsOwnEntry) {
    Volume("Package Inside", Vec3(0.0f), Vec3(4.0f, 0.4f, 4.0f));
    Floor(Vec3(0.0f, -0.5f, 0.0f));
    Ball("Piece", Vec3(0.0f, 1.0f, 0.0f)).AddComponent<PopCorn>();
    Steps(150);
    EXPECT_EQ(score->score(), 1);
}

struct LandingCase {
    const char* name;
    const char* floorTag;
    bool removed;
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class PieceLanding : public CountedPieces, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(PieceLanding, OnlyABodyTaggedDestRemovesThePiece) {
    Floor().set_tag(GetParam().floorTag);
    Ball("Piece", Vec3(0.0f, 1.0f, 0.0f)).AddComponent<PopCorn>();
    Ball("Bystander", Vec3(2.0f, 1.0f, 0.0f));  // no PopCorn: it stays wherever it lands
    Steps(150);
    EXPECT_EQ(rt.Find("Piece") == nullptr, GetParam().removed);
    EXPECT_NE(rt.Find("Bystander"), nullptr);
    EXPECT_EQ(score->score(), 0) << "a landing is no entry";
}

INSTANTIATE_TEST_SUITE_P(Floors, PieceLanding,
                         ::testing::Values(LandingCase{"Dest", prototype::tag::kDest, true},
                                           LandingCase{"Untagged", "Untagged", false},
                                           LandingCase{"Popcorn", scene::tag::kPopcorn, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountedPieces, APieceFindsTheScoreKeeperOnItsFirstFrame) {
    PopCorn& piece = Ball("Piece", Vec3(0.0f, 5.0f, 0.0f)).AddComponent<PopCorn>();
    EXPECT_FALSE(piece.Referans_Kod1);
    Steps(1);
    EXPECT_EQ(piece.Referans_Kod1.get(), score);
}

}  // namespace
}  // namespace pw::test
