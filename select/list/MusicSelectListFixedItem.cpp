/*
 * Holds what the enlarged panels share: the tap binding, the title text and the way out of song
 * selection. enable routes the button's tap to the virtual decide, so the subclass chooses what
 * happens. gotoNextScene shuts the running screen down before it builds the next scene.
 */
#include "select/list/MusicSelectListFixedItem.h"

#include "data/MusicUtils.h"
#include "library/AudioManager.h"
#include "library/CustomLabel.h"
#include "library/TouchUtil.h"
#include "library/Utility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "play/scene/MusicPlayScene.h"
#include "select/scene/PreviewManager.h"
#include "select/widgets/MusicSelectDecideButton.h"
#include "shell/DownloadManager.h"
#include "shell/DownloadScene.h"

namespace murex {

bool MusicSelectListFixedItem::init(MusicSelectDecideButton* button, MusicListInfo* info) {
    if (!engine::Node::init()) return false;
    decideButton = button;
    infoPanel = info;
    return true;
}

void MusicSelectListFixedItem::enable() {
    if (decideButton) decideButton->setOnTapCallback([this] { decide(); });
}

void MusicSelectListFixedItem::setText(const std::string& title, const std::string& subtitle) {
    setCascadeOpacityEnabled(true);
    std::string head, tail;
    vexelLib::Utility::getHeadAndTailString(title, head, tail);
    if (titleHeadLabel) titleHeadLabel->setString(head);
    if (subTitleLabel) subTitleLabel->setString(subtitle);
    if (!titleTailLabel) return;
    titleTailLabel->setString(tail);
    const float width = titleTailLabel->getContentSize().width;
    // Only the tail shrinks, measured after its text is set: 600 units scale to 0.75. A narrower
    // title sets the scale back to 1, which a longer one before it may have lowered.
    titleTailLabel->setScale(width > TEXT_TAIL_MAX_WIDTH ? TEXT_TAIL_MAX_WIDTH / width : 1.0f);
}

void MusicSelectListFixedItem::gotoNextScene(int songId, int chartId) {
    engine::Director* director = engine::Director::getInstance();
    // Touches and frame updates stop first, so that the list is not tapped or scrolled during the
    // 0.5 s fade.
    director->getEventDispatcher()->removeEventListenersForType(
        engine::EventListener::Type::TOUCH_ONE_BY_ONE);
    if (engine::Scene* running = director->getRunningScene()) running->unscheduleUpdate();

    vexelLib::AudioManager::getInstance()->stopBgm();
    vexelLib::TouchUtil::removeAllEventListener();

    vexelLib::PreviewManager* previews = vexelLib::PreviewManager::getInstance();
    previews->unload();
    previews->setEnable(false);

    // The ids serve only this lookup; neither createScene takes them, so the next scene depends on
    // the selection written beforehand.
    const FileInfo info = MusicUtils::getMusicFileInfo(songId, chartId);
    engine::Scene* next = DownloadManager::getInstance()->isNeedDownloadMusic(info)
                              ? DownloadScene::createScene()
                              : MusicPlayScene::createScene();
    if (next) director->replaceScene(engine::TransitionFade::create(FADE_DURATION, next));
}

}  // namespace murex
