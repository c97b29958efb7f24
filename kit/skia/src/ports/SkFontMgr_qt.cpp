// Copyright Orvo Studio authors.
#include "include/ports/SkFontMgr_qt.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include "include/ports/SkTypeface_qt.h"

sk_sp<SkTypeface> SkMakeTypefaceFromQRawFont(const QRawFont& font) {
  if (!font.isValid())
    return SkTypeface::MakeEmpty();
  return sk_make_sp<SkTypeface>(font);
}

namespace {

class EmptyFontMgr final : public SkFontMgr {
 protected:
  int onCountFamilies() const override { return 0; }
  void onGetFamilyName(int, SkString* name) const override { name->reset(); }
  sk_sp<SkTypeface> onMatchFamilyStyle(const char[], const SkFontStyle&) const override {
    return nullptr;
  }
  sk_sp<SkTypeface> onMakeFromData(sk_sp<SkData>, int) const override { return nullptr; }
};

class QtFontMgr final : public SkFontMgr {
 protected:
  int onCountFamilies() const override {
    return static_cast<int>(QFontDatabase::families().size());
  }
  void onGetFamilyName(int index, SkString* name) const override {
    QStringList families = QFontDatabase::families();
    if (index < 0 || index >= families.size()) {
      name->reset();
      return;
    }
    name->set(families[index].toStdString().c_str());
  }
  sk_sp<SkTypeface> onMatchFamilyStyle(const char familyName[],
                                       const SkFontStyle& style) const override {
    QFont font;
    if (familyName)
      font.setFamily(QString::fromUtf8(familyName));
    font.setWeight(static_cast<QFont::Weight>(style.weight()));
    font.setStyle(style.slant() == SkFontStyle::kItalic_Slant    ? QFont::StyleItalic
                  : style.slant() == SkFontStyle::kOblique_Slant ? QFont::StyleOblique
                                                                 : QFont::StyleNormal);
    font.setPixelSize(64);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
      return nullptr;
    return SkMakeTypefaceFromQRawFont(raw);
  }
  sk_sp<SkTypeface> onMakeFromData(sk_sp<SkData> data, int) const override {
    if (!data || data->isEmpty() || data->size() > (1u << 30))
      return nullptr;
    QRawFont raw(
        QByteArray(static_cast<const char*>(data->data()), static_cast<qsizetype>(data->size())),
        64);
    if (!raw.isValid())
      return nullptr;
    return SkMakeTypefaceFromQRawFont(raw);
  }
};

}  // namespace

sk_sp<SkFontMgr> SkFontMgr::RefEmpty() {
  static SkFontMgr* empty = new EmptyFontMgr;
  return sk_ref_sp(empty);
}

sk_sp<SkTypeface> SkFontMgr::makeFromFile(const char path[], int ttcIndex) const {
  sk_sp<SkData> data = SkData::MakeFromFileName(path);
  if (!data)
    return nullptr;
  return this->makeFromData(std::move(data), ttcIndex);
}

sk_sp<SkFontMgr> SkFontMgr_New_Qt() {
  return sk_make_sp<QtFontMgr>();
}
