/*
 * Pins the JSON text that a ZwH5Bean writes for itself, by whole-string comparison or by searching
 * for exact fragments, so key order and number format count as well as values. The logged form of
 * the same bean is checked next to it: there the advertising id is masked, while ToJson keeps it.
 */
#include "sdk/webads/zw_h5_bean.h"

#include <gtest/gtest.h>

namespace Zw {
namespace {

TEST(ZwH5BeanTest, ABeanWithOnlyItsAddressWritesAllKeysInOrder) {
  ZwH5Bean bean;
  bean.webUrl = "https://ads.example/quiz";
  EXPECT_EQ(bean.ToJson(),
            R"({"webUrl":"https://ads.example/quiz","h5Title":"","rewardTime":0,"stayTitle":"",)"
            R"("stayContent":"","stayBtnContent":"","showDoubleDialog":0,"doubleRate":10,)"
            R"("doubleTitle":"","doubleContent":"","doubleGiveUpText":"","doubleGoText":"",)"
            R"("friendlyName":"","reward":0.0,"gaId":"","showCloseBtnTime":0,)"
            R"("doubleRewardTime":0,"rewardType":0})");
}

TEST(ZwH5BeanTest, RewardsKeepTheirShortDecimalForm) {
  ZwH5Bean bean;
  // A float 0.1 widened to double would print as 0.10000000149011612, and the comma after the
  // expected text keeps such a longer number from matching.
  for (const auto& [reward, text] : {std::pair{0.1f, "0.1"}, {1.5f, "1.5"}, {12.34f, "12.34"}}) {
    bean.reward = reward;
    EXPECT_NE(bean.ToJson().find(std::string("\"reward\":") + text + ","), std::string::npos)
        << bean.ToJson();
  }
}

TEST(ZwH5BeanTest, TheLoggedFormMasksTheAdvertisingId) {
  ZwH5Bean bean;
  bean.webUrl = "https://ads.example/quiz";
  bean.gaId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  const std::string logged = MaskedForLog(bean).dump();
  EXPECT_EQ(logged.find("38400000"), std::string::npos);
  EXPECT_NE(logged.find(R"("gaId":"******")"), std::string::npos);
  EXPECT_NE(bean.ToJson().find(R"("gaId":"38400000-8cf0-11bd-b23e-10b96e40000d")"),
            std::string::npos);
  // No id is shown as none, so the log tells that the device had none.
  bean.gaId.clear();
  EXPECT_NE(MaskedForLog(bean).dump().find(R"("gaId":"")"), std::string::npos);
}

}  // namespace
}  // namespace Zw
