/*
 * Assembles a test stage from coloured boxes, with a plate, slide, sweeper, camera, package and
 * on-screen controls. The moving parts are not given raw coordinates: each mover gets references
 * to empty pivot objects that mark where it may go. The sweeper is the hub, since the package, the
 * button and the feeder all refer to it, so it is built before them. BuildPrototypeScene runs the
 * builders in that order and ends by copying the feeding constants into the feeder.
 */
#include "content/scenes/prototype_scene.h"

#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_scene.h"
#include "content/templates/prototype_templates.h"
#include "content/templates/rotate_prompt.h"
#include "content/templates/ui_builders.h"
#include "engine/core/runtime.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_renderer.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/platform_settings.h"
#include "game/foundation/scene_ids.h"
#include "game/prototype/cam_dotweet.h"
#include "game/prototype/manager_gecici.h"
#include "game/prototype/package.h"
#include "game/prototype/prototype_feeder.h"
#include "game/prototype/prototype_names.h"
#include "game/prototype/spawner.h"
#include "game/prototype/swiper_doteweet.h"
#include "game/prototype/thing_doteweet.h"

namespace pw::content {

namespace {

// The stage, in world units: the plate's top at y = 0, its front edge (towards the camera) at
// z = -3, the slide from there down to the package waiting at Package::kInPlace.
constexpr float kPlateHalf = 3.0f;
constexpr Vec4 kSteel{0.55f, 0.56f, 0.6f, 1.0f};
constexpr Vec4 kBorderColor{0.85f, 0.3f, 0.25f, 1.0f};
constexpr Vec4 kSweeperColor{0.2f, 0.6f, 0.95f, 1.0f};
constexpr Vec4 kSlideColor{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Vec4 kBackground{0.98f, 0.83f, 0.60f, 1.0f};

// Each step between these three changes one axis only: raised to lowered drops from y = 1.5 to
// 0.25, and lowered to front runs from z = 2.7 to -3.5. Keep the shared coordinates equal, or the
// sweeper would cut diagonally through the pile.
const Vec3 kSweeperRaised{0.0f, 1.5f, 2.7f};   // pivot1: lifted over the pile, at the back
const Vec3 kSweeperLowered{0.0f, 0.25f, 2.7f};  // pivot2: down behind the pile
const Vec3 kSweeperFront{0.0f, 0.25f, -3.5f};   // pivot3: past the front edge
// Up and down share x and z, so the slide travels 5.8 units straight up or down.
const Vec3 kSlideUp{0.0f, -1.2f, -4.9f};
const Vec3 kSlideDown{0.0f, -7.0f, -4.9f};
// The tilt fits the chute to the plate. Half its 4.4 length is 2.2, which at 32 degrees rises
// about 1.17 and reaches back about 1.87. With the slide up at y = -1.2, z = -4.9, its upper end
// lies near y = -0.03, z = -3.03, just below and in front of the plate's edge. Changing the angle,
// the length or kSlideUp alone opens a gap or a step there.
constexpr float kSlideTiltDegrees = -32.0f;  // its front end lower
constexpr float kSlideWidth = 5.6f;          // nearly the plate's width, so the sweep all lands on it
const Vec3 kCameraHome{0.0f, 9.0f, -9.5f};
const Vec3 kCameraDown{0.0f, 5.0f, -13.5f};
constexpr float kCameraPitch = 42.0f;
const Vec3 kSpawnPoint{-14.0f, -2.75f, -7.15f};

// With 2 layers, one pile is 6 x 6 x 2 = 72 pieces.
constexpr int kPileRows = 6;        // a pile of rows x rows x layers pieces
constexpr int kPileLayers = 2;
constexpr float kFeedSeconds = 20.0f;    // a fresh pile, and a swipe asked for, this often
constexpr float kRequestDelay = 2.0f;    // after the pile is dropped

// A unit box stretched by its transform, so collider and mesh share one size. `size` is the full
// extent: the plate, 0.2 high and centred at y = -0.1, has its top at 0. Without a parent, `at` is
// a world position. Anything parented to a block would inherit its stretch, which is why the
// slide's parts hang from an unscaled object instead.
GameObject& Block(const std::string& name, Vec3 at, Vec3 size, Vec4 color, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale(size);
    go.AddComponent<CuboidCollider>(Vec3(1.0f));
    go.AddComponent<MeshRenderer>(MeshShape::Box, color);
    return go;
}

// A bare marker with no parent, so it stays where it is while the object that aims for it moves.
GameObject& Pivot(const std::string& name, Vec3 at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    return go;
}

GManager& AddPlate() {
    Block("Plate", Vec3(0.0f, -0.1f, 0.0f), Vec3(2 * kPlateHalf, 0.2f, 2 * kPlateHalf), kSteel);
    // The extra 0.4 of width takes the back wall to x = -3.2 and 3.2, the outer faces of the side
    // walls, which closes the two back corners.
    Block("Wall Back", Vec3(0.0f, 0.3f, kPlateHalf + 0.1f), Vec3(2 * kPlateHalf + 0.4f, 0.6f, 0.2f), kSteel);
    Block("Wall Left", Vec3(-kPlateHalf - 0.1f, 0.3f, 0.0f), Vec3(0.2f, 0.6f, 2 * kPlateHalf), kSteel);
    Block("Wall Right", Vec3(kPlateHalf + 0.1f, 0.3f, 0.0f), Vec3(0.2f, 0.6f, 2 * kPlateHalf), kSteel);

    // The game manager here only switches the front borders: on the holding layer they keep the
    // corn on the plate, on the passing layer they let the sweeper push it off.
    GameAssets& game = GameAssets::Get();
    GameObject& object = GameObject::Create("GameManager");
    GManager& manager = object.AddComponent<GManager>();
    manager.incomeData = &game.assets.Get<UpgradeData>(assets::kIncome);
    manager.socialAppId = game.assets.Get<PlatformSettings>(assets::kPlatformSettings).socialAppId;
    for (float side : {-1.0f, 1.0f}) {
        // Each border is 3 wide and centred at x = -1.5 or 1.5, so together they close the front
        // from -3 to 3 and meet at 0.
        GameObject& border = Block(side < 0 ? "Border Left" : "Border Right", Vec3(side * kPlateHalf / 2, 0.3f, -kPlateHalf - 0.1f),
                                   Vec3(kPlateHalf, 0.6f, 0.2f), kBorderColor);
        border.set_layer(scene::layer::kBorderHold);
        manager.borders.push_back(Ref<GameObject>(border));
    }
    // Pieces that fall beside the slide or the package end here.
    Block("Floor", Vec3(0.0f, -9.0f, 0.0f), Vec3(80.0f, 1.0f, 80.0f), kBackground).set_tag(prototype::tag::kDest);
    return manager;
}

ThingDoteweet& AddSlide() {
    GameObject& slide = GameObject::Create(prototype::name::kSlide);
    slide.transform().SetPosition(kSlideDown);
    slide.transform().SetLocalEulerAngles(Vec3(kSlideTiltDegrees, 0.0f, 0.0f));
    // Kinematic, so the mover sets its position and neither gravity nor the corn landing on it
    // pushes it away.
    slide.AddComponent<Rigidbody>().set_isKinematic(true);
    Block("Chute", Vec3(0.0f), Vec3(kSlideWidth, 0.12f, 4.4f), kSlideColor, &slide.transform());
    Block("Rail Left", Vec3(-kSlideWidth / 2, 0.25f, 0.0f), Vec3(0.1f, 0.5f, 4.4f), kSlideColor, &slide.transform());
    Block("Rail Right", Vec3(kSlideWidth / 2, 0.25f, 0.0f), Vec3(0.1f, 0.5f, 4.4f), kSlideColor, &slide.transform());
    ThingDoteweet& mover = slide.AddComponent<ThingDoteweet>();
    // For the slide and the camera, pivot1 is the place to move out to and pivot2 the place where
    // the object starts. Swapping them would make the first move lead nowhere. The sweeper
    // differs: it starts at its pivot1.
    mover.pivot1 = Ref<Transform>(Pivot("Slide Up", kSlideUp).transform());
    mover.pivot2 = Ref<Transform>(Pivot("Slide Down", kSlideDown).transform());
    return mover;
}

void AddCamera() {
    GameObject& go = GameObject::Create(prototype::name::kMainCamera);
    go.transform().SetPosition(kCameraHome);
    go.transform().SetLocalEulerAngles(Vec3(kCameraPitch, 0.0f, 0.0f));
    go.AddComponent<Camera>().backgroundColor = kBackground;
    CamDotweet& mover = go.AddComponent<CamDotweet>();
    // Down and home differ by 4 in height and 4 in depth, so the camera sinks and backs away at 45
    // degrees; nothing here changes its pitch for the second position.
    mover.pivot1 = Ref<Transform>(Pivot("Camera Down", kCameraDown).transform());
    mover.pivot2 = Ref<Transform>(Pivot("Camera Home", kCameraHome).transform());
}

SwiperDoteweet& AddSweeper() {
    // 5.9 wide between walls 6 apart, which leaves 0.05 free on each side. Lowered to y = 0.25
    // with a height of 0.4, its underside stays 0.05 above the plate, so it pushes the pieces
    // without scraping the steel.
    GameObject& sweeper = Block("Sweeper", kSweeperRaised, Vec3(2 * kPlateHalf - 0.1f, 0.4f, 0.25f), kSweeperColor);
    sweeper.AddComponent<Rigidbody>().set_isKinematic(true);
    SwiperDoteweet& swiper = sweeper.AddComponent<SwiperDoteweet>();
    swiper.pivot1 = Ref<Transform>(Pivot("Sweeper Raised", kSweeperRaised).transform());
    swiper.pivot2 = Ref<Transform>(Pivot("Sweeper Lowered", kSweeperLowered).transform());
    swiper.pivot3 = Ref<Transform>(Pivot("Sweeper Front", kSweeperFront).transform());
    return swiper;
}

void AddPackage(SwiperDoteweet& swiper) {
    GameObject& box = GameObject::Create(prototype::name::kPackage);
    box.transform().SetPosition(Package::kStart);
    BuildPackage(box);
    // BuildPackage receives only the object and cannot know this scene's sweeper, so the link is
    // made afterwards. It relies on BuildPackage having added the Package component.
    box.GetComponent<Package>()->swiper = Ref<SwiperDoteweet>(swiper);

    GameObject& spawner = GameObject::Create("Spawner");
    Spawner& s = spawner.AddComponent<Spawner>();
    s.package = Runtime::Current().LoadTemplate(kPrototypePackage);
    s.spawnpoint = Ref<GameObject>(Pivot("Spawn Point", kSpawnPoint));
}

void AddControls(SwiperDoteweet& swiper) {
    GameObject& root = GameObject::Create("Prototype Controls");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Button& swipe = AddCaptionedButton(root.transform(), "Swipe Button", Vec2(0.5f, 0.0f), Vec2(0.0f, 130.0f),
                                       Vec2(400.0f, 140.0f), "SWIPE", 60.0f, kSweeperColor);
    // The click calls the sweeper directly, with no event channel in between.
    swipe.onClick.AddNoArgs(Ref<SwiperDoteweet>(swiper), &SwiperDoteweet::OnSwiperNeeded, "SwiperDoteweet.OnSwiperNeeded");

    GameObject& hint = GameObject::Create("Hint", &root.transform());
    AddRect(hint, Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f), Vec2(1000.0f, 80.0f));
    AddLabel(hint, "PROTOTYPE  -  B: another package", 44.0f, Vec4(0.25f, 0.14f, 0.05f, 1.0f));
}

}  // namespace

void BuildPrototypeScene(const GameSounds& sounds) {
    GameObject::Create(prototype::name::kManagers).AddComponent<Manager_Gecici>();
    AddSoundManager(sounds);
    AddPlate();
    AddSlide();
    AddCamera();
    SwiperDoteweet& swiper = AddSweeper();
    AddPackage(swiper);
    AddControls(swiper);

    PrototypeFeeder& feeder = GameObject::Create("Feeder").AddComponent<PrototypeFeeder>();
    // The radius is handed over apart from the piece template, so it must agree with the size of
    // the piece that template builds. As for timing, the swipe is asked for 2 s after a pile
    // drops, which leaves 18 s before the next one.
    feeder.swiper = Ref<SwiperDoteweet>(swiper);
    feeder.piece = Runtime::Current().LoadTemplate(kPrototypePiece);
    feeder.pieceRadius = kPieceRadius;
    feeder.pileRows = kPileRows;
    feeder.pileLayers = kPileLayers;
    feeder.feedSeconds = kFeedSeconds;
    feeder.requestDelay = kRequestDelay;
    AddRotatePrompt();
}

}  // namespace pw::content
