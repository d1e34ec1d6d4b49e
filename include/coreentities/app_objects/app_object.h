#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/app_object_records.h>

#include <cstdint>

/// An item of the project data, such as a catalogue entry. It is no drawing object: it is not filed or undone, and its
/// records carry handle 0.
///
/// A subclass applies a record after its parent has, if `kyIsFullRecord` holds. It fills its block at the address that
/// its parent's `kyFillItemDataInternal` gives.
class DUCT_API KyBaseAppObj : public KyItemInterface {
 public:
  std::int64_t kyKey() const { return data_.key; }
  std::uint32_t kyNumber() const { return data_.number; }
  OdString kyName() const { return base::textOf(data_.name); }
  OdString kyDescription() const { return base::textOf(data_.description); }

  void kyFillItemData(KyItemDataList* record) const final;
  void kySetItemData(const KyItemDataList* record) override;

 protected:
  /// Fills the blocks up to that of this class and gives the address behind it; null for a foreign record.
  virtual void* kyFillItemDataInternal(KyItemDataList* record) const;

 private:
  KyBaseAppObjData data_;
};

/// A duct component: a section, the limits of its size, its wall and its insulation.
class DUCT_API KyBasePipeAppObj : public KyBaseAppObj {
 public:
  /// Every field, as the host gave it.
  const KyBasePipeAppObjData& kyPipeData() const { return pipeData_; }

  PipeSectionShape kySectionShape() const { return pipeData_.sectionShape; }
  double kySectionFirstDimension() const { return pipeData_.firstDimension; }
  double kySectionSecondDimension() const { return pipeData_.secondDimension; }
  bool kyHasInsulation() const { return pipeData_.hasInsulation; }

  /// The inner dimension with the wall and the insulation on both sides.
  virtual double kySectionFirstExternalDimension() const;
  virtual double kySectionSecondExternalDimension() const;

  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  double externalDimension(double inner) const;

  KyBasePipeAppObjData pipeData_;
};

/// A room as the host knows it. At most one room entity shows it: see `KyBaseRoomsStorage`.
class DUCT_API KyBaseRoomAppObj : public KyBaseAppObj {
 public:
  OdString kyZoneName() const { return base::textOf(roomData_.zoneName); }

  void kySetItemData(const KyItemDataList* record) override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  friend class KyBaseRoomsStorage;

  KyBaseRoomAppObjData roomData_;
};
