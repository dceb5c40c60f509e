/*
 * Lays out a row of notes, judges taps against the notes lying in the hit circle and hands one
 * verdict to the level manager. OnEnable settles the difficulty, which has to be in place before
 * Start spawns the notes. Taps are not judged until DelayedStart sets playing and releases the
 * scroller, a quarter of a second after Start or, on tutorial levels, half a second after the
 * first tap. From then on Update passes taps to HitButton, while MissedNote counts notes let
 * through; both can finish the song through EndSingingEvent.
 */
#include "game/events/EventSing.h"

#include <string>

#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/events/PopUpText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/ParticleSystem.h"
#include "services/Services.h"

namespace {
void Trigger(const Ref<Animator>& anim, const char* name) {
    if (Animator* a = anim.get()) a->SetTrigger(name);
}
// Takes the clip as a pointer to member, so it is read only once an audio manager is known to
// exist and callers need no check of their own.
void Sound(std::shared_ptr<AudioClip> AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Existing()) audio->OnPlaySound(audio->*clip);
}
}  // namespace

void EventSing::OnEnable() {
    notes.clear();
    if (GameManager* game = GameManager::Existing()) rivalController = game->rival.get();
    SetDifficulty(GameData::level);
}

void EventSing::SetDifficulty(int level) {
    // The upper gap limit is left alone, so a harder level packs notes closer on average but can
    // still leave a long pause.
    auto harder = [&](int amount, float minGap, float speed) {
        notesAmount = amount;
        minSpawnDistance = minGap;
        if (NoteScroller* s = noteScroller.get()) s->noteSpeed = speed;
        startSpawnDistance = startSpawnDistanceHarderLevels;
    };
    // The higher threshold is tested first because level 10 also passes the test for 6. Levels 6
    // to 9 get 12 notes, and levels below 6 keep the values already set on the component.
    if (level >= 10)
        harder(14, 50, 350);
    else if (level >= 6)
        harder(12, 100, 300);
}

void EventSing::Start() {
    if (GameData::level <= 4) singTutorial = true;
    if (AudioManager* audio = AudioManager::Existing()) {
        audio->OnPlaySound(audio->singing);
        audio->OnStopBackground();
    }
    if (GameManager* game = GameManager::Existing()) {
        playerController = game->player.get();
        rivalController = game->rival.get();
    }
    if (PlayerController* p = playerController.get()) {
        SetShown(p->microphone, true);
        p->DoSingingAnimation(true);
    }
    if (RivalController* r = rivalController.get()) {
        SetShown(r->microphone, true);
        r->DoSingingAnimation(true);
    }
    SpawnNotes();
    // With the tutorial on, the start is not scheduled here: the row stands still until the first
    // tap in Update schedules it.
    if (!singTutorial) {
        Invoke("DelayedStart", 0.25f, [this] { DelayedStart(); });
        return;
    }
    if (NoteObject* n = tutorialNote.get()) n->gameObject().SetActive(true);
    SetShown(tutorialHighlight, true);
    SetShown(tutorialText, true);
    SetShown(tutorialFinger, true);
}

void EventSing::SpawnNotes() {
    if (!noteObjectTemplate) {
        Log::Error("EventSing '" + gameObject().name + "' has no note template: no notes to sing");
        return;
    }
    if (!noteParent) {
        Log::Error("EventSing '" + gameObject().name + "' has no noteParent: no notes to sing");
        return;
    }
    // Gaps add up from note to note. With the default distances the first note sits at -178 and
    // the second between -28 and 122. Despite its name, currentY runs along the parent's x axis.
    for (int i = 0; i < notesAmount; ++i) {
        const float gap =
            i == 0 ? startSpawnDistance : Random::Range(minSpawnDistance, maxSpawnDistance);
        currentY += gap;
        SceneObject* o = engine().Instantiate(noteObjectTemplate, &noteParent->transform());
        o->transform().SetLocalPosition({currentY, 0, 0});
        NoteObject* note = o->GetComponent<NoteObject>();
        if (!note) {
            Log::Error("EventSing: the note template '" + noteObjectTemplate.name +
                       "' carries no NoteObject");
            engine().Destroy(o);
            continue;
        }
        note->eventSing = this;
        notes.emplace_back(note);
    }
    // Marked after the loop, so the flag lands on the last note that really joined the list even
    // if later copies were thrown away.
    if (!notes.empty()) notes.back()->lastNote = true;
}

void EventSing::DelayedStart() {
    // Set before the check for an empty list, because EndSingingEvent does nothing while playing
    // is false.
    playing = true;
    if (NoteScroller* s = noteScroller.get()) s->started = true;
    // A song without notes could only end by three wrong taps: the player would stand at the
    // stage for good. Nothing was there to get wrong, so it counts as sung.
    if (notes.empty()) {
        Log::Warning("EventSing '" + gameObject().name + "' has no notes: the song counts as sung");
        EndSingingEvent(true);
    }
}

void EventSing::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    // Judged before the tutorial branch. The tutorial tap arrives while playing is still false, so
    // it cannot count as a wrong tap, and neither can taps in the half second before DelayedStart.
    if (playing) HitButton();
    if (singTutorial) {
        singTutorial = false;
        Trigger(singCircle, "Tap");
        Trigger(hitCircleAnimator, "Hit");
        if (NoteObject* n = tutorialNote.get()) {
            // Hit for good, so its leaving the circle can never count against the song.
            n->hit = true;
            Trigger(n->noteAnim, "Correct");
        }
        SetShown(tutorialHighlight, false);
        SetShown(tutorialText, false);
        SetShown(tutorialFinger, false);
        CorrectFeedback();
        PlaySparkles();
        Invoke("DelayedStart", 0.5f, [this] { DelayedStart(); });
    }
}

void EventSing::HitButton() {
    Trigger(singCircle, "Tap");
    // One tap takes every note in the circle: hit notes leave the list as the walk goes, and
    // notes already gone (their animation removed them) are dropped on the way.
    bool anyHit = false;
    for (size_t i = 0; i < notes.size();) {
        NoteObject* note = notes[i].get();
        if (!note) {
            // The index stays put after an erase, since the next note has moved into this slot.
            notes.erase(notes.begin() + static_cast<long>(i));
            continue;
        }
        if (!note->canBePressed || note->hit) {
            ++i;
            continue;
        }
        anyHit = true;
        CorrectFeedback();
        PlaySparkles();
        Trigger(hitCircleAnimator, "Hit");
        note->hit = true;
        note->StopMoving();
        Trigger(note->noteAnim, "Correct");
        notes.erase(notes.begin() + static_cast<long>(i));
        // The last note sung ends the song: later taps are no longer judged.
        if (note->lastNote) EndSingingEvent(true);
    }
    if (anyHit) {
        if (PlayerController* p = playerController.get()) p->DoSingingAnimation(true);
        Services::haptics().Peek();
        Sound(&AudioManager::good);
        return;
    }
    // Reached only when no note was hit. Wrong taps and missed notes are counted apart, so with
    // the default limits two of each do not yet lose the song.
    ++errorCount;
    Services::haptics().Pop();
    if (PlayerController* p = playerController.get()) p->DoSingingAnimation(false);
    IncorrectFeedback();
    Sound(&AudioManager::wrong);
    if (errorCount >= maxErrorCount) EndSingingEvent(false);
}

void EventSing::MissedNote() {
    MissFeedback();
    Services::haptics().Pop();
    Sound(&AudioManager::wrong);
    ++missCount;
    if (PlayerController* p = playerController.get()) p->DoSingingAnimation(false);
    if (missCount >= maxMissCount) EndSingingEvent(false);
}

// The playing flag is cleared before the level manager is called, so a second ending, such as a
// miss following the last hit, is ignored. Without a level manager the song is still over, but no
// verdict is given.
void EventSing::EndSingingEvent(bool win) {
    if (!playing) return;
    playing = false;
    LevelManager* level = LevelManager::Existing();
    if (!level) {
        Log::Warning("EventSing: no LevelManager to take the song's verdict");
        return;
    }
    if (win)
        level->DoCorrectPerformance();
    else
        level->DoIncorrectPerformance();
}

void EventSing::CorrectFeedback() {
    ShowFeedback(singCorrectFeedback);
}
void EventSing::IncorrectFeedback() {
    ShowFeedback(singIncorrectFeedback);
}
void EventSing::MissFeedback() {
    ShowFeedback(missFeedback);
}

// Keeps at most one of the three messages on screen. A message already showing is restarted
// through its PopUpText, as activating it again would change nothing. If the wanted message is not
// assigned, the others are still hidden.
void EventSing::ShowFeedback(const Ref<SceneObject>& shown) {
    for (const Ref<SceneObject>* other :
         {&singCorrectFeedback, &singIncorrectFeedback, &missFeedback})
        if (other->get() != shown.get()) SetShown(*other, false);
    SceneObject* o = shown.get();
    if (!o) return;
    if (o->activeSelf()) {
        if (auto* pop = o->GetComponent<PopUpText>()) pop->ResetPopUpText();
    } else {
        o->SetActive(true);
    }
}

void EventSing::PlaySparkles() {
    if (ParticleSystem* p = sparkles.get()) p->Play();
}
