/*
 * Builds the title screen and handles what the player can do on it. init() lays out the nodes
 * first, then starts the label's pulse, the tap listener and the frame updates, all of which use
 * members that _layout() sets. A tap runs _start(), which blinks the label and changes the scene
 * at the end of the blinking. The language popup also leaves the screen, by way of the splash
 * scene, so that the title is built again with new texts.
 */
#include "shell/TopScene.h"

#include <new>

#include "data/MasterText.h"
#include "data/UserData.h"
#include "library/AdmobManager.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CommonButton.h"
#include "library/CommonPopup.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/SystemUtility.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "library/UVSprite.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UrlOpener.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/transitions/TransitionCrossFade.h"
#include "select/widgets/TouchEffectNode.h"
#include "shell/DataTakeOverPopup.h"
#include "shell/LoadingScene.h"
#include "shell/SplashScene.h"

namespace murex {

namespace {

using vexelLib::LayoutPositionType;
using vexelLib::LayoutUtil;

// The drawn width of a node, which the layout needs to keep buttons clear of the screen edge. For
// a button with a sprite both scales count: a sprite 200 wide at scale 0.5 in a node at scale 2
// gives 200. Other nodes use their own content size.
float widthOf(engine::Node* node) {
    if (auto* button = dynamic_cast<vexelLib::ButtonBase*>(node)) {
        if (engine::Sprite* sprite = button->getSprite())
            return sprite->getContentSize().width * sprite->getScaleX() * node->getScaleX();
    }
    return node->getContentSize().width * node->getScaleX();
}

// Scales each axis by itself, so the image fills the screen even if its proportions change. An
// image without a size is left as it is, which avoids a division by zero.
void fitScreen(engine::Sprite* sprite) {
    const engine::Size& screen = LayoutUtil::getScreenSize();
    const engine::Size size = sprite->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    sprite->setScaleX(screen.width / size.width);
    sprite->setScaleY(screen.height / size.height);
}

// With a null scene the running one stays, so callers can pass the result of a createScene()
// unchecked.
void replaceWithCrossFade(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(TopScene::LOADING_FADE, scene));
}

}  // namespace

engine::Scene* TopScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(SCENE_NAME);
    if (TopScene* layer = create()) scene->addChild(layer);
    return scene;
}

TopScene* TopScene::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) TopScene(),
                                        [](TopScene* s) { return s->init(); });
}

bool TopScene::init() {
    if (!vexelLib::SceneBase::init()) return false;
    _layout();

    // Growing to 1.1 and shrinking back to 1.0 is one pulse of 2 s. A million of them last about
    // 23 days, so the pulse does not end in practice.
    vexelLib::Tween::serial({vexelLib::Tween::single(1.0f)->scale(1.1f)->easeSineInOut(),
                             vexelLib::Tween::single(1.0f)->scale(1.0f)->easeSineInOut()})
        ->repeat(1000000)
        ->play(startLabel, 0.0f);

    // Only the third callback does anything; the empty ones leave the other touch phases without
    // effect.
    vexelLib::TouchUtil::addEventListenerTouchOneByOne(
        tapArea, vexelLib::TouchUtil::PlainCallback(), vexelLib::TouchUtil::PlainCallback(),
        [this] { _start(); }, vexelLib::TouchUtil::PlainCallback(), true);

    UserData* user = UserData::getInstance();
    user->addAdCount(2, 4);
    if (user->isRequiredLanguageSetting()) showLanguagePopup();

    // Without this update() is not called and the wave stands still.
    scheduleUpdate();
    vexelLib::AdmobManager::getInstance()->requestConsentForm();
    return true;
}

void TopScene::_layout() {
    const engine::Vec2 centre = LayoutUtil::getPosition(LayoutPositionType::CenterMiddle, {});

    engine::Sprite* back = LayoutUtil::createSprite(this, "top_back.png", centre, 0);
    fitScreen(back);

    wave = vexelLib::UVSprite::create("Common/wave.png");
    if (wave) {
        // Anchored at its lower left corner, the wave grows to the right and upwards when scaled
        // and stays in the screen's corner.
        wave->setAnchorPoint(engine::Vec2(0, 0));
        wave->setPosition(LayoutUtil::getPosition(LayoutPositionType::LeftBottom, {}));
        const engine::Size& screen = LayoutUtil::getScreenSize();
        const engine::Size size = wave->getContentSize();
        if (size.width > 0) wave->setScaleX(screen.width / size.width);
        // The height scale is relative to 540, not to the image's own height: a screen 1080 high
        // gives 2, and the wave keeps its share of the screen's height.
        wave->setScaleY(screen.height / 540.0f);
        addChild(wave, 1);
    }

    LayoutUtil::createSprite(this, "top_title.png", centre, 2);

    const engine::Vec2 start = centre + engine::Vec2(0, START_OFFSET_Y);
    // The highlight lies exactly behind the label, one depth lower, and stays hidden until
    // _start() shows it.
    startHighlight = LayoutUtil::createSprite(this, "top_start_1.png", start, 3);
    startHighlight->setName(START_HIGHLIGHT_NAME);
    startHighlight->setVisible(false);
    startLabel = LayoutUtil::createSprite(this, "top_start_0.png", start, 4);
    startLabel->setName(START_LABEL_NAME);

    tapArea = LayoutUtil::createSprite(this, "top_start_0.png", start, 5);
    tapArea->setName(TAP_AREA_NAME);
    // The sprite only serves to catch touches; its image is never meant to be seen.
    tapArea->setOpacity(0);
    // The area is centred on the start label, below the middle of the screen, so screen size alone
    // would leave the top uncovered. On a screen 540 high its centre is at 270 - 175 = 95:
    // unscaled it would end at 365, while at twice the height it reaches 635.
    tapArea->setScaleX(1.5f);
    tapArea->setScaleY(2.0f);
    tapArea->setContentSize(LayoutUtil::getScreenSize());

    engine::Node* credit =
        _addButton(vexelLib::Button::create("top_credit.png", "", true), CREDIT_BUTTON_NAME);
    // The offset places the button's centre, so half the width is added to the margin. A button
    // 160 wide gets -100, and its right edge ends 20 from the screen's edge.
    LayoutUtil::ApplyPosition(credit, LayoutPositionType::RightBottom,
                              {-widthOf(credit) / 2 - 20, 120});
    static_cast<vexelLib::ButtonBase*>(credit)->setOnTouchEnd(
        [] { engine::UrlOpener::getInstance()->openURL(std::string(WEBSITE_URL) + CREDIT_PATH); });

    engine::Node* cache =
        _addButton(vexelLib::CommonButton::create(vexelLib::CommonButtonType::SmallFit,
                                                  MasterText::getText(TextId::CacheClear)),
                   CACHE_BUTTON_NAME);
    LayoutUtil::ApplyPosition(cache, LayoutPositionType::LeftBottom, {widthOf(cache) / 2 + 20, 50});
    static_cast<vexelLib::ButtonBase*>(cache)->setOnTouchEnd([this] { showCacheClearLayer(); });

    engine::Node* privacy =
        _addButton(vexelLib::CommonButton::create(vexelLib::CommonButtonType::SmallFit,
                                                  MasterText::getText(TextId::PrivacyPolicy)),
                   PRIVACY_BUTTON_NAME);
    LayoutUtil::ApplyPosition(privacy, LayoutPositionType::RightBottom,
                              {-widthOf(privacy) / 2 - 20, 50});
    static_cast<vexelLib::ButtonBase*>(privacy)->setOnTouchEnd([] {
        engine::UrlOpener::getInstance()->openURL(std::string(WEBSITE_URL) + PRIVACY_POLICY_PATH);
    });

    engine::Node* x = _addButton(vexelLib::Button::create("x_icon.png", "", true), X_BUTTON_NAME);
    LayoutUtil::ApplyPosition(x, LayoutPositionType::LeftTop, {40, -40});
    static_cast<vexelLib::ButtonBase*>(x)->setOnTouchEnd(
        [] { engine::UrlOpener::getInstance()->openURL(X_ACCOUNT_URL); });

    engine::Node* transfer =
        _addButton(vexelLib::CommonButton::create(vexelLib::CommonButtonType::SmallFit,
                                                  MasterText::getText(TextId::DataTransfer)),
                   TRANSFER_BUTTON_NAME);
    // The left column goes up in steps of 70: cache clear at 50, this button at 120, language at
    // 190.
    LayoutUtil::ApplyPosition(transfer, LayoutPositionType::LeftBottom,
                              {widthOf(transfer) / 2 + 20, 120});
    // Each tap makes a new popup. Depth 10 puts it above the buttons at 6, the version label at 7
    // and the touch effect at 8.
    static_cast<vexelLib::ButtonBase*>(transfer)->setOnTouchEnd([this] {
        DataTakeOverPopup* popup = DataTakeOverPopup::create();
        if (!popup) return;
        addChild(popup, 10);
        popup->open(false);
    });

    // This runs before init() asks isRequiredLanguageSetting(), so on a Japanese device the
    // language is already set by then.
    if (engine::Device::isJapanese()) {
        UserData::getInstance()->setJapanese();
    } else {
        engine::Node* language =
            _addButton(vexelLib::CommonButton::create(vexelLib::CommonButtonType::SmallFit,
                                                      MasterText::getText(TextId::Language)),
                       LANGUAGE_BUTTON_NAME);
        LayoutUtil::ApplyPosition(language, LayoutPositionType::LeftBottom,
                                  {widthOf(language) / 2 + 20, 190});
        static_cast<vexelLib::ButtonBase*>(language)->setOnTouchEnd(
            [this] { showLanguagePopup(); });
    }

    // Name 1.2.0 with code 34 gives "version 1.2.0(34)". The label is anchored at its right end,
    // so a longer text grows to the left and stays on the screen.
    const std::string version = "version " + vexelLib::SystemUtility::getVersionName() + "(" +
                                std::to_string(vexelLib::SystemUtility::getVersionCode()) + ")";
    vexelLib::CustomLabel* label = LayoutUtil::createLabel(
        this, 16, version, LayoutUtil::getPosition(LayoutPositionType::RightTop, {-15, -20}),
        engine::Vec2(1.0f, 0.5f), 7);
    label->setName(VERSION_LABEL_NAME);
    label->setColor(engine::Color3B(255, 183, 95));
    label->setOpacity(255);

    if (TouchEffectNode* effect = TouchEffectNode::create()) addChild(effect, 8);
}

// Gives all buttons depth 6, above the tap area at 5, and a name to find them by.
engine::Node* TopScene::_addButton(engine::Node* button, const char* name) {
    if (!button) {
        button = engine::Node::create();
    }
    button->setName(name);
    addChild(button, 6);
    return button;
}

void TopScene::onEnter() {
    vexelLib::SystemUtility::log("TopScene::onEnter");
    vexelLib::SceneBase::onEnter();
    vexelLib::AudioManager::getInstance()->playBgm(TITLE_MUSIC, true, false);
    vexelLib::SystemUtility::setMultiTouchEnable(false);
}

void TopScene::onEnterTransitionDidFinish() { vexelLib::SceneBase::onEnterTransitionDidFinish(); }

// The offset follows from the total time, not from the last one, so it does not depend on the
// frame rate. At 0.2 widths per second the wave has moved one full texture width after 5 s.
void TopScene::update(float dt) {
    elapsedTime += dt;
    if (wave) wave->setUV(elapsedTime * WAVE_SPEED, 0.0f);
}

void TopScene::_start() {
    // Set before anything else happens, the flag keeps a second tap from starting another blink
    // and another scene change.
    if (started) return;
    started = true;
    vexelLib::AudioManager::getInstance()->playTitleButtonSe();
    // The label may be anywhere in its pulse, so the highlight takes over its scale of this moment
    // to match it when it appears.
    startHighlight->setScale(startLabel->getScale());
    startHighlight->setVisible(true);

    // A step of set values only takes no time: each waits its 0.05 s after setting.
    auto hide = vexelLib::Tween::single(0.0f);
    hide->_visible(false)->delay(BLINK_STEP);
    auto show = vexelLib::Tween::single(0.0f);
    show->_visible(true)->delay(BLINK_STEP);
    // One blink is 0.05 s hidden and 0.05 s shown, so five take about 0.5 s. While the label is
    // hidden the highlight behind it can be seen.
    auto blink = vexelLib::Tween::serial({hide.get(), show.get()});
    blink->repeat(BLINKS);
    auto last = vexelLib::Tween::single(0.0f);
    // The loading scene is made only when the blinking is over, not at the tap. The label is
    // hidden at the end, which leaves the highlight on view during the cross-fade.
    last->_visible(false)->onComplete([] { replaceWithCrossFade(LoadingScene::createScene()); });
    vexelLib::Tween::serial({blink.get(), last.get()})->play(startLabel, 0.0f);

    vexelLib::TouchUtil::removeEventListener(tapArea);
}

// Either choice is stored first and then restarts from the splash scene. The texts of this screen
// are read once, in _layout(), so only a newly built title shows the chosen language.
void TopScene::showLanguagePopup() {
    CommonPopup* popup = CommonPopup::create1LineMessage2ButtonPopup(
        MasterText::getText(TextId::SelectLanguage), MasterText::getText(TextId::Japanese),
        MasterText::getText(TextId::English),
        [] {
            UserData::getInstance()->setJapanese();
            replaceWithCrossFade(SplashScene::createScene());
        },
        [] {
            UserData::getInstance()->setEnglish();
            replaceWithCrossFade(SplashScene::createScene());
        });
    if (!popup) return;
    // Depth 100 keeps this popup above everything else on the layer, also above the data transfer
    // popup at 10.
    addChild(popup, 100);
    popup->open(false);
}

void TopScene::showCacheClearLayer() {
    CommonPopup* popup = CommonPopup::create1LineMessageYesNoPopup(
        MasterText::getText(TextId::CacheClearConfirm), [] {
            // The names are appended without a separator, so the path has to end in one: "/files/"
            // gives "/files/Downloads".
            const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
            vexelLib::SystemUtility::removeDirectory(writable + "Downloads");
            vexelLib::SystemUtility::removeDirectory(writable + "tessaroll.manifest");
            // The host removed them behind the file utilities' back.
            engine::FileUtils::getInstance()->purgeCachedEntries();
        });
    if (popup) popup->open(true);
}

}  // namespace murex
