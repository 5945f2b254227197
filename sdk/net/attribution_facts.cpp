#include "sdk/net/attribution_facts.h"

#include <utility>

namespace VOQ {
namespace {

AttributionFacts& Stored() {
  static AttributionFacts facts;
  return facts;
}

}  // namespace

const AttributionFacts& AttributionFacts::Current() {
  return Stored();
}

void AttributionFacts::Set(AttributionFacts facts) {
  Stored() = std::move(facts);
}

}  // namespace VOQ
