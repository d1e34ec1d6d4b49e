#pragma once

// The styles that every drawing has once it is open. Drawing files store these names.

inline constexpr char16_t kBaseTextStyleName[] = u"KyZAMBaseTextStyle";
inline constexpr char16_t kBaseDimStyleName[] = u"KyZAMBaseDimStyle0Name";
inline constexpr char16_t kDashedLineTypeName[] = u"KyZAMBaseDashedLine";
inline constexpr char16_t kDotLineTypeName[] = u"KyZAMBaseDotLine";
inline constexpr char16_t kDashDotLineTypeName[] = u"KyZAMBaseDashDotLine";
