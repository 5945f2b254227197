#include "sdk/webads/zw_h5_bean.h"

#include <charconv>

#include "sdk/core/voq_config.h"

namespace Zw {
namespace {

// The float as its shortest decimal text reads, so 0.1f is written 0.1 and not as the double
// nearest to the float.
double ShortestDouble(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double out = 0;
  std::from_chars(text, end, out);
  return out;
}

}  // namespace

std::string ZwH5Bean::ToJson() const {
  return nlohmann::ordered_json(*this).dump();
}

void to_json(nlohmann::ordered_json& j, const ZwH5Bean& bean) {
  j = nlohmann::ordered_json{{"webUrl", bean.webUrl},
                             {"h5Title", bean.h5Title},
                             {"rewardTime", bean.rewardTime},
                             {"stayTitle", bean.stayTitle},
                             {"stayContent", bean.stayContent},
                             {"stayBtnContent", bean.stayBtnContent},
                             {"showDoubleDialog", bean.showDoubleDialog},
                             {"doubleRate", bean.doubleRate},
                             {"doubleTitle", bean.doubleTitle},
                             {"doubleContent", bean.doubleContent},
                             {"doubleGiveUpText", bean.doubleGiveUpText},
                             {"doubleGoText", bean.doubleGoText},
                             {"friendlyName", bean.friendlyName},
                             {"reward", ShortestDouble(bean.reward)},
                             {"gaId", bean.gaId},
                             {"showCloseBtnTime", bean.showCloseBtnTime},
                             {"doubleRewardTime", bean.doubleRewardTime},
                             {"rewardType", bean.rewardType}};
}

nlohmann::ordered_json MaskedForLog(const ZwH5Bean& bean) {
  nlohmann::ordered_json j = bean;
  if (!bean.gaId.empty()) j["gaId"] = VOQ::VOQConfig::kMask;
  return j;
}

}  // namespace Zw
