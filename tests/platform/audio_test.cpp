// The sound model: what plays when, in simulated time.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

// The members are initialised in the order declared. The engine must come first: the speaker is
// created in it, and LoadAsset takes no engine argument but needs one running.
class AudioTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = MakeEngine();
  AudioSource* source = engine->CreateObject("Speaker")->AddComponent<AudioSource>();
  const AudioClip* clap = AudioClip::LoadAsset("sfx/clap");
};

TEST_F(AudioTest, ClipsKnowTheirLengthFromTheBuild) {
  EXPECT_GT(clap->length, 0.1f);
  EXPECT_LT(clap->length, 5.f);
  EXPECT_THROW(AudioClip::LoadAsset("sfx/no_such_sound"), std::invalid_argument);
}

TEST_F(AudioTest, PlaysForTheClipsLengthUnlessLooping) {
  source->clip = clap;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // With a clip of length L the checks fall at L/2, still playing, and at 1.5 L, finished.
  engine->RunSeconds(clap->length / 2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->playTime(), 0);
  engine->RunSeconds(clap->length);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // Three lengths would have ended a clip played once; with loop set, it takes Stop to end it.
  engine->RunSeconds(clap->length * 3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MuteKeepsPlayingSilentlyAndAnInactiveSourceStops) {
  source->clip = clap;
  source->loop = true;
  source->Play();
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "re-activation does not resume without playOnAwake";
  // The flag alone starts nothing here; the source is switched off and on again so that activation
  // sees it.
  source->playOnAwake = true;
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsMixOverTheMainClip) {
  const AudioClip* click = AudioClip::LoadAsset("sfx/click");
  source->clip = clap;
  source->Play();
  source->PlayOneShot(click);
  source->PlayOneShot(click);
  // The same clip played twice counts as two sounds; the second does not replace the first.
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  EXPECT_EQ(source->lastOneShot(), click);
  EXPECT_TRUE(source->isPlaying());
  // The extra 0.02 s is a little more than one frame of 1/60 s, so a sound that ends between two
  // frames has been counted out.
  engine->RunSeconds(click->length + 0.02);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
}

}  // namespace
}  // namespace pw::test
