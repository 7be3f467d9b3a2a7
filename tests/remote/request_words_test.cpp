#include "remote/request_words.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_remote_events.h"

namespace velmora {
namespace {

TEST(RequestWords, EveryRequestHasAWordThatNamesItAgain) {
    for (RemoteRequest request :
         {RemoteRequest::Show, RemoteRequest::Next, RemoteRequest::Previous, RemoteRequest::Pause,
          RemoteRequest::Resume, RemoteRequest::PlayPause, RemoteRequest::Status}) {
        const std::string_view word = requestWord(request);
        // Holds the length limit to the words themselves: a longer new word fails here until the
        // constant grows with it.
        EXPECT_LE(word.size(), kLongestRequestWord);
        EXPECT_EQ(requestNamed(word), request) << word;
    }
}

TEST(RequestWords, AnythingElseNamesNoRequest) {
    // Matching is exact in case, blanks and line ends. The explicit length of 5 keeps the zero
    // character inside the string, which would otherwise end at "nex".
    for (const std::string& word :
         {std::string(), std::string("Next"), std::string("next "), std::string("--next"),
          std::string("next\n"), std::string("nex\0t", 5), std::string(100000, 'n')}) {
        EXPECT_EQ(requestNamed(word), std::nullopt);
    }
}

TEST(RequestWords, AChannelHandsOnlyKnownWordsToTheCoreOnceItIsWired) {
    fake::RecordingRemoteEvents events;
    EXPECT_EQ(answerRequestWord(&events, "next"), "answer\n");
    EXPECT_EQ(answerRequestWord(&events, "reboot"), "velmora: unknown request\n");
    EXPECT_EQ(answerRequestWord(nullptr, "next"), "velmora: still starting; try again\n");
    EXPECT_EQ(events.heard, std::vector<RemoteRequest>{RemoteRequest::Next});
}

}  // namespace
}  // namespace velmora
