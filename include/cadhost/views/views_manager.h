#pragma once

#include <base/export.h>

class KyDocument;
class KyView;

/// The views of one document.
// TODO(views): the views themselves. The calls that wait for them are marked in cadhost/{api,document,base_module}.
class DUCT_API KyViewsManager {
 public:
  explicit KyViewsManager(KyDocument* document) : document_(document) {}

  KyDocument* document() const { return document_; }
  KyView* ActiveKyView() const { return activeView_; }

 private:
  KyDocument* document_;
  KyView* activeView_ = nullptr;
};
