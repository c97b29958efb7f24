// Copyright Orvo Studio authors.
#ifndef SkFontStyle_DEFINED
#define SkFontStyle_DEFINED

// Weight, width and slant of a typeface. Plain value.

class SkFontStyle {
 public:
  enum Weight {
    kInvisible_Weight = 0,
    kThin_Weight = 100,
    kExtraLight_Weight = 200,
    kLight_Weight = 300,
    kNormal_Weight = 400,
    kMedium_Weight = 500,
    kSemiBold_Weight = 600,
    kBold_Weight = 700,
    kExtraBold_Weight = 800,
    kBlack_Weight = 900,
    kExtraBlack_Weight = 1000,
  };
  enum Width {
    kUltraCondensed_Width = 1,
    kExtraCondensed_Width = 2,
    kCondensed_Width = 3,
    kSemiCondensed_Width = 4,
    kNormal_Width = 5,
    kSemiExpanded_Width = 6,
    kExpanded_Width = 7,
    kExtraExpanded_Width = 8,
    kUltraExpanded_Width = 9,
  };
  enum Slant {
    kUpright_Slant,
    kItalic_Slant,
    kOblique_Slant,
  };

  constexpr SkFontStyle(int weight, int width, Slant slant)
      : fWeight(weight), fWidth(width), fSlant(slant) {}
  constexpr SkFontStyle() : SkFontStyle(kNormal_Weight, kNormal_Width, kUpright_Slant) {}

  bool operator==(const SkFontStyle& rhs) const {
    return fWeight == rhs.fWeight && fWidth == rhs.fWidth && fSlant == rhs.fSlant;
  }
  int weight() const { return fWeight; }
  int width() const { return fWidth; }
  Slant slant() const { return fSlant; }

  static constexpr SkFontStyle Normal() {
    return SkFontStyle(kNormal_Weight, kNormal_Width, kUpright_Slant);
  }
  static constexpr SkFontStyle Bold() {
    return SkFontStyle(kBold_Weight, kNormal_Width, kUpright_Slant);
  }
  static constexpr SkFontStyle Italic() {
    return SkFontStyle(kNormal_Weight, kNormal_Width, kItalic_Slant);
  }
  static constexpr SkFontStyle BoldItalic() {
    return SkFontStyle(kBold_Weight, kNormal_Width, kItalic_Slant);
  }

 private:
  int fWeight;
  int fWidth;
  Slant fSlant;
};

#endif  // SkFontStyle_DEFINED
