/*
 * Checks the hub's plain data types against literal values, with no server, tablet or files.
 * Records go out through `to_json` and come back through `from_json`, which gives an empty
 * optional for text it refuses, while `list_from_json` fills a vector and says how far that list
 * can be relied on. The other tests cover log texts, the order of versions, and a hash with its
 * printed form. The tests share no state, so they can run in any order.
 */
#include <gmock/gmock.h>

#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/records.h"
#include "vexo/hub/store/ar_object.h"
#include "vexo/hub/version.h"

namespace vexo {
namespace {

TEST(Records, AreWrittenCompactlyInTheOrderOfTheirFields) {
    // 65535 is the largest count that the record can read back, and 0.5 is exact in binary, so the
    // text has no rounding tail.
    EXPECT_EQ(to_json(REST_Play_Session{"p", "a", "", 0.5f, 3, 65535}),
              R"({"playertoken":"p","startTime":"a","endTime":"","completionPercentage":0.5,)"
              R"("numOfCompletedAchievements":3,"numOfTotalAchievements":65535})");
    // Empty texts, zeros and nested records are written out too; no key is left out for being at
    // its default.
    EXPECT_EQ(to_json(REST_Connect{}),
              R"({"game":{"name":"","version":"","gamecurrency":""},"board":{"boardHuid":"","fwVersion":"",)"
              R"("hwVersion":"","batteryLevel":0,"isPowerSupplyPlugged":false,"model":"","sn":"","sig":"",)"
              R"("MacAddress":"","nickname":""},"device":{"deviceUid":"","model":"","name":"","type":""}})");
}

TEST(Records, TolerateMissingAndUnknownKeysButNotWrongTypes) {
    // A null counts as a missing key, so `parentEmail` stays empty and the record is still
    // accepted.
    const auto login = from_json<REST_Connection_Result>(R"({"loginok":true,"parentEmail":null,"new":[1]})");
    EXPECT_TRUE(login && login->loginok && login->parentEmail.empty());
    const auto session = from_json<REST_Play_Session>(R"({"playertoken":"p"})");
    ASSERT_TRUE(session);
    EXPECT_EQ(to_json(*session), R"({"playertoken":"p","startTime":"","endTime":"","completionPercentage":0.0,)"
                                 R"("numOfCompletedAchievements":0,"numOfTotalAchievements":0})");
    // 65536 is refused, not wrapped round to 0, and one bad field costs the whole record.
    for (const char* text : {"", "[]", "null", "{", R"({"numOfTotalAchievements":65536})", R"({"endTime":7})"}) {
        EXPECT_FALSE(from_json<REST_Play_Session>(text)) << text;
    }
    // With `WrongType::ignore` the list under `message` is passed over and the status is still
    // read.
    EXPECT_EQ(from_json<REST_Bad_Response>(R"({"message":["a"],"statusCode":401})", WrongType::ignore)->statusCode,
              401);
}

TEST(Records, ChallengesReadTheirLabelsAsListsAndAnswersAsTexts) {
    const auto challenge = from_json<REST_Challenge>(R"({"labels":["a","b"],"values":["1","2"],"emojiReaction":3})");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(challenge->emojiReaction, 3);
    EXPECT_FALSE(from_json<REST_Challenge>(R"({"labels":"a"})"));

    // The answer has the same keys as the challenge but holds single texts, so each type refuses
    // the other's form of `labels`.
    const auto answer = from_json<REST_Challenge_Answer>(R"({"labels":"a","values":"1","isaccomplished":true})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->labels == "a" && answer->values == "1" && answer->isaccomplished);
    EXPECT_FALSE(from_json<REST_Challenge_Answer>(R"({"labels":["a"]})"));

    EXPECT_EQ(to_json(REST_Skills_Event{}), R"({"guid":""})");
}

TEST(Records, PrintForTheLogWithoutThePin) {
    // The outer parentheses keep the macro from splitting its arguments at the commas within the
    // braces.
    EXPECT_EQ((REST_User_Data{"p", "a", "Mia", "1234", true}.ToString()),
              "playertoken: p avatartoken: a nickname: Mia left handed");
    EXPECT_EQ((REST_User_Data{"p", "", "Leo", "", false}.ToString()),
              "playertoken: p avatartoken:  nickname: Leo right handed");
    EXPECT_EQ((REST_Bad_Response{404, "none", "Not Found"}.ToString()),
              "statusCode = 404 message = 'none' error = 'Not Found'");
    EXPECT_EQ((REST_Avatar{"t", "cat", "AB12", "http://h/c.png"}.ToString()),
              "avatartoken: 't' name: 'cat' sha1: 'AB12' url: 'http://h/c.png'");
}

TEST(Records, AListIsCompleteOnlyWhenNothingWasSkipped) {
    // In the sixth case only "a" survives: `{}` has no token, 7 is no object, and "b" has a number
    // for its nickname. In the last, the tokens are refused for their text alone, and the result
    // is `partial` even though nothing is left.
    const std::tuple<const char*, Listing, std::size_t> cases[] = {
        {"oops", Listing::failed, 0},
        {R"({"users":"none"})", Listing::failed, 0},
        {"{}", Listing::absent, 0},
        {R"({"users":[]})", Listing::complete, 0},
        {R"({"users":[{"playertoken":"a"},{"playertoken":"b"}]})", Listing::complete, 2},
        {R"({"users":[{"playertoken":"a"},{},7,{"playertoken":"b","nickname":7}]})", Listing::partial, 1},
        {R"({"users":[{"playertoken":".."},{"playertoken":"a/b"},{"playertoken":"users"},{"playertoken":"kws.json"},
                      {"playertoken":"LOCAL_USER_1"}]})",
         Listing::partial, 0},
    };
    for (const auto& [text, listing, count] : cases) {
        // The vector starts with one element, so a count of 0 shows that old content is dropped
        // even on failure, and 2 that the list is replaced, not appended to.
        std::vector<REST_User_Data> users(1);
        EXPECT_EQ(list_from_json(text, "users", users), listing) << text;
        EXPECT_EQ(users.size(), count) << text;
    }
}

TEST(Version, IsReadUpToItsFirstBadPartAndComparedByNumber) {
    // "1.x.5" stops at the x and counts as 1.0.0, below 1.2.0; a fourth part is ignored; 10 beats
    // 2 as a number, though not as text.
    const std::pair<const char*, int> against_1_2_0[] = {{"1.2", 0},  {"1.2.0.9", 0}, {"1.1.9", -1}, {"1.x.5", -1},
                                                         {"1.10", 1}, {"2", 1},       {"", -1}};
    for (const auto& [text, order] : against_1_2_0)
        EXPECT_EQ(Version::FromString(text).CompareTo(Version{1, 2, 0}), order) << text;
    // Even 0.0.0 ranks above no version at all.
    EXPECT_EQ(Version{}.CompareTo(std::nullopt), 1);
}

TEST(MarkersQuadruple, HashesWithWrapAroundAndPrints) {
    // The sum is taken in 64 bits, -10888044654, and the cast reduces it modulo 2^32 to
    // 1996857234, which the hash must equal.
    EXPECT_EQ((ar::Markers_Quadruple{7, 5, 3, 1}.GetHashCode()),
              static_cast<std::int32_t>(844987449LL * 7 - 2087829359LL * 5 - 1521134295LL * 3 + 1 - 1800407118));
    EXPECT_EQ(ar::Markers_Quadruple::invalid.ToString(), "( -1, -1, -1, -1 )");
    EXPECT_FALSE(ar::Markers_Quadruple::invalid.is_valid());
}

}  // namespace
}  // namespace vexo
