/*
 * Describes the event components to the registry, so that scene files can create them by name and
 * fill in their members. Each Add ties a type to a name, and the chained Field and Method calls
 * tie member pointers to the names a file uses. No component is made or changed here; the function
 * only adds descriptions, so it has to run before a file that uses these names is read. A member
 * that is not listed keeps the value its class or other code gives it.
 */
#include "content/events/EventSceneTypes.h"

#include "game/events/EventDance.h"
#include "game/events/EventPoser.h"
#include "game/events/EventSing.h"
#include "game/events/EventTwerk.h"
#include "game/events/NoteAnimationEvent.h"
#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/events/PopUpText.h"
#include "game/events/PoseHandle.h"
#include "game/events/Pulse.h"
#include "game/events/ScreenButton.h"
#include "game/events/Touchable.h"
#include "game/runway/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The member pointers are checked by the compiler, but the strings are not. Renaming a C++ member
// stops the build here, while changing a string still compiles and leaves files written with the
// old name without a match. Change a string and the files that use it together, and add a Field
// for a new member that a file should set.
void RegisterEventSceneTypes(ComponentRegistry& r) {
    // EventPanelKit::PopUp sets four of these members from code: popUpText, popUpStrings,
    // animCurve and curveTimeMax. A pop-up can therefore come from a file or from code, and a
    // change to what those members mean touches both ways.
    r.Add<PopUpText>("PopUpText")
        .Field("youWinText", &PopUpText::youWinText)
        .Field("youLoseText", &PopUpText::youLoseText)
        .Field("popUpStrings", &PopUpText::popUpStrings)
        .Field("animCurve", &PopUpText::animCurve)
        .Field("popUpText", &PopUpText::popUpText)
        .Field("curveTimeMax", &PopUpText::curveTimeMax);
    // The list gives the words a file may use for type. It carries no numbers, so the words can
    // only be matched by their place and must keep the enum's order; with Center and Out swapped,
    // a file that says "Out" would get the wrong one.
    r.Add<Pulse>("Pulse")
        .Field("type", &Pulse::type, {"In", "Center", "Out"})
        .Field("pulseStrength", &Pulse::pulseStrength)
        .Field("pulseSpeed", &Pulse::pulseSpeed)
        .Field("pulseModifier", &Pulse::pulseModifier)
        .Field("customCurve", &Pulse::customCurve)
        .Field("useCurve", &Pulse::useCurve);

    // The dance-off's meter; the button's tap reaches it through TapLauncher.
    r.Add<EventDance>("EventDance")
        .Field("needlePointerTransform", &EventDance::needlePointerTransform)
        .Field("eventButton", &EventDance::eventButton)
        .Field("launcherImage", &EventDance::launcherImage)
        .Field("redFillLeft", &EventDance::redFillLeft)
        .Field("redFillRight", &EventDance::redFillRight)
        .Field("correctSize", &EventDance::correctSize)
        .Field("celebrationPopUp", &EventDance::celebrationPopUp)
        .Field("failedPopUp", &EventDance::failedPopUp)
        .Method("TapLauncher", &EventDance::TapLauncher);

    // The song: its notes are a template of code (content/events/EventSing.cpp), and so are the
    // animators' controllers, given once the file is built.
    r.Add<EventSing>("EventSing")
        .Field("notesAmount", &EventSing::notesAmount)
        .Field("noteScroller", &EventSing::noteScroller)
        .Field("singCircle", &EventSing::singCircle)
        .Field("hitCircleAnimator", &EventSing::hitCircleAnimator)
        .Field("noteParent", &EventSing::noteParent)
        .Field("singCorrectFeedback", &EventSing::singCorrectFeedback)
        .Field("singIncorrectFeedback", &EventSing::singIncorrectFeedback)
        .Field("missFeedback", &EventSing::missFeedback)
        .Field("sparkles", &EventSing::sparkles)
        .Field("startSpawnDistance", &EventSing::startSpawnDistance)
        .Field("startSpawnDistanceHarderLevels", &EventSing::startSpawnDistanceHarderLevels)
        .Field("minSpawnDistance", &EventSing::minSpawnDistance)
        .Field("maxSpawnDistance", &EventSing::maxSpawnDistance)
        .Field("maxMissCount", &EventSing::maxMissCount)
        .Field("maxErrorCount", &EventSing::maxErrorCount)
        .Field("tutorialNote", &EventSing::tutorialNote)
        .Field("tutorialHighlight", &EventSing::tutorialHighlight)
        .Field("tutorialText", &EventSing::tutorialText)
        .Field("tutorialFinger", &EventSing::tutorialFinger);
    // EventSing has a noteScroller field of its own, so this type is registered as well to let the
    // song and its scroller stand in the same file. The speed is the one value of it that a file
    // can set.
    r.Add<NoteScroller>("NoteScroller").Field("noteSpeed", &NoteScroller::noteSpeed);
    // The eventSing field links a note back to its song, the opposite way to the fields above,
    // which lead from the song to its parts.
    r.Add<NoteObject>("NoteObject")
        .Field("eventSing", &NoteObject::eventSing)
        .Field("noteAnim", &NoteObject::noteAnim);
    // Registered by name alone: a file can put this component on an object but has nothing to set
    // on it.
    r.Add<NoteAnimationEvent>("NoteAnimationEvent");

    // The photoshoot's panel; the photographer's camera and print stay code, outside the canvas.
    r.Add<PoseHandle>("PoseHandle")
        .Field("handleType", &PoseHandle::handleType,
               {"Head", "Root", "LeftArm", "LeftLeg", "RightArm", "RightLeg"});
    // The handles and images come in three sets of six: the player's images, the player's handles
    // and the target's handles. Each set runs in the same order as PoseHandle's words, from Head
    // to RightLeg, so a new body part needs an entry in all three and a word in that list. The two
    // pop-ups live in files of their own, and PointAtPopUps in EventPoser.cpp sets them by
    // searching the canvas, replacing what the panel's file gave when it finds them.
    r.Add<EventPoser>("EventPoser")
        .Field("playerHeadImage", &EventPoser::playerHeadImage)
        .Field("playerRootImage", &EventPoser::playerRootImage)
        .Field("playerLeftArmImage", &EventPoser::playerLeftArmImage)
        .Field("playerLeftLegImage", &EventPoser::playerLeftLegImage)
        .Field("playerRightArmImage", &EventPoser::playerRightArmImage)
        .Field("playerRightLegImage", &EventPoser::playerRightLegImage)
        .Field("playerHeadHandle", &EventPoser::playerHeadHandle)
        .Field("playerRootHandle", &EventPoser::playerRootHandle)
        .Field("playerLeftArmHandle", &EventPoser::playerLeftArmHandle)
        .Field("playerLeftLegHandle", &EventPoser::playerLeftLegHandle)
        .Field("playerRightArmHandle", &EventPoser::playerRightArmHandle)
        .Field("playerRightLegHandle", &EventPoser::playerRightLegHandle)
        .Field("targetHeadHandle", &EventPoser::targetHeadHandle)
        .Field("targetRootHandle", &EventPoser::targetRootHandle)
        .Field("targetLeftArmHandle", &EventPoser::targetLeftArmHandle)
        .Field("targetLeftLegHandle", &EventPoser::targetLeftLegHandle)
        .Field("targetRightArmHandle", &EventPoser::targetRightArmHandle)
        .Field("targetRightLegHandle", &EventPoser::targetRightLegHandle)
        .Field("timerFill", &EventPoser::timerFill)
        .Field("tutorialHand", &EventPoser::tutorialHand)
        .Field("tutorialHandRect", &EventPoser::tutorialHandRect)
        .Field("celebrationPopUp", &EventPoser::celebrationPopUp)
        .Field("failedPopUp", &EventPoser::failedPopUp)
        .Field("SnapDistance", &EventPoser::SnapDistance)
        .Field("countDownTime", &EventPoser::countDownTime)
        .Field("tutorialSpeed", &EventPoser::tutorialSpeed);

    // The twerk race.
    r.Add<Touchable>("Touchable");
    // Has no fields, like Touchable, but still needs its entry, or a file could not name it as a
    // component.
    r.Add<ScreenButton>("ScreenButton");
    // The player and the rival each have a Rect and a Fill for their progress, so the two sides
    // should be changed together. Unlike EventDance, no Method is listed, so a file has no name
    // here by which to call into the race.
    r.Add<EventTwerk>("EventTwerk")
        .Field("playerRootImage", &EventTwerk::playerRootImage)
        .Field("playerRootHandle", &EventTwerk::playerRootHandle)
        .Field("screenButton", &EventTwerk::screenButton)
        .Field("playerProgressRect", &EventTwerk::playerProgressRect)
        .Field("playerProgressFill", &EventTwerk::playerProgressFill)
        .Field("rivalProgressRect", &EventTwerk::rivalProgressRect)
        .Field("rivalProgressFill", &EventTwerk::rivalProgressFill)
        .Field("tutorialHand", &EventTwerk::tutorialHand)
        .Field("celebrationPopUp", &EventTwerk::celebrationPopUp)
        .Field("failedPopUp", &EventTwerk::failedPopUp);

    // Built by code, but the panels it shows are read from files: declared so the reload key
    // moves its references to a rebuilt panel.
    r.Add<LevelManager>("LevelManager")
        .Field("eventDance", &LevelManager::eventDance)
        .Field("eventSing", &LevelManager::eventSing)
        .Field("eventPose", &LevelManager::eventPose)
        .Field("eventTwerk", &LevelManager::eventTwerk);
}
