/*
 * Checks the fitting value types on their own, without a drawing: what a new one holds, that
 * copies are independent, what update() may change and how texts are fitted into the fixed fields
 * of a record. A calculated fitting flows into a duct fitting through update(), and to and from
 * record fields through fill() and apply().
 */
#include <ductentities/fittings/ashrae_fitting.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HvacrFittings, NewFittingsCountAndHaveNoEntryYet) {
  const KyHVACRAshraeAirDuctChainInternalJunctionObj vertex;
  EXPECT_EQ(vertex.ratioCurvatureRadius, 0.55);
  EXPECT_TRUE(vertex.isEnabled);
  EXPECT_FALSE(vertex.isManualOverride || vertex.isUserArchive);
  EXPECT_EQ(vertex.junctionType, JunctionFittingType::None);
  EXPECT_EQ(vertex.familyID, 0);
  EXPECT_TRUE(vertex.code.isEmpty());

  const KyHVACRAshraeDuctFittingObj junction;
  EXPECT_TRUE(junction.chainId.isNull());
  EXPECT_TRUE(junction.isEnabled);
  EXPECT_EQ(junction.role, DuctFittingRole::None);
}

TEST(HvacrFittings, ACopyIsIndependentOfItsSource) {
  KyHVACRAshraeAirDuctChainAdditionalLocalLossesObj loss;
  loss.code = u"CD9-1";
  loss.description = u"Damper";
  loss.value = 0.2;
  KyHVACRAshraeAirDuctChainAdditionalLocalLossesObj copy = loss;
  EXPECT_EQ(copy, loss);
  copy.code = u"CD9-3";
  EXPECT_EQ(loss.code, u"CD9-1");
}

TEST(HvacrFittings, TheCalculationNeitherChangesTheFlagsNorAnOverriddenFitting) {
  KyAshraeDuctFitting fitting;
  fitting.isEnabled = false;
  fitting.isUserArchive = true;
  KyAshraeFitting computed;
  computed.value = 0.4;
  computed.code = u"SD5-1";
  fitting.update(DuctFittingRole::Branch, computed);
  EXPECT_EQ(fitting.value, 0.4);
  EXPECT_EQ(fitting.role, DuctFittingRole::Branch);
  EXPECT_FALSE(fitting.isEnabled);
  EXPECT_TRUE(fitting.isUserArchive);

  fitting.isManualOverride = true;
  computed.value = 0.9;
  // With the override set, both the new role and the 0.9 are turned away, so the figures of the
  // first update stand.
  fitting.update(DuctFittingRole::Common, computed);
  EXPECT_EQ(fitting.value, 0.4);
  EXPECT_EQ(fitting.role, DuctFittingRole::Branch);
}

TEST(HvacrFittings, TextsAreCutToWhatARecordHolds) {
  KyAshraeFitting fitting;
  fitting.description = std::u16string(300, u'x');
  KyFlag archive{};
  KyAshraeFittingFields fields{};
  fitting.fill(archive, fields);
  // The view runs to the first zero, so a length of 255 also shows that the text is terminated in
  // its field.
  EXPECT_EQ(std::u16string_view(fields.description).size(), 255u);
  KyAshraeFitting read;
  read.apply(archive, fields);
  EXPECT_EQ(read.description.size(), 255u);
}

}  // namespace
