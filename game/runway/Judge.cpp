/*
 * Plays a judge's animations and shows or hides the score board with them. Animator, text and
 * board may each be absent, and that part is then skipped.
 */
#include "game/runway/Judge.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"

void Judge::OnSetScoreBoard(const std::string& score) {
    if (scoreText) scoreText->text = score;
}

void Judge::AnimateHoldScore() {
    if (anim) anim->SetTrigger("Hold Score");
    if (scoreBoard) scoreBoard->SetActive(true);
}

void Judge::AnimateClapSitting() {
    if (anim) anim->SetTrigger("Sit Clap");
    // The board stays up for the first moments of the clap; standing up allows it slightly longer.
    Invoke("DelayedScoreDisable", 0.35f, [this] { DelayedScoreDisable(); });
}

void Judge::AnimateClapStanding() {
    if (anim) anim->SetTrigger("Stand Clap");
    Invoke("DelayedScoreDisable", 0.5f, [this] { DelayedScoreDisable(); });
}

void Judge::DelayedScoreDisable() {
    if (scoreBoard) scoreBoard->SetActive(false);
}
