#pragma once
#include <QString>

// The gate every kind of control passes when a window makes it. A kind can be made to fail on
// purpose: KAVRIX4_FAIL_COMPONENT=<control name> (for example "Grid") makes each creation of
// that control raise error 429, as a control whose component is missing would.
namespace ComponentFactory {
// Raises error 429 when controls of this name are set to fail.
void require(const QString& controlName);
// The name that fails; by default KAVRIX4_FAIL_COMPONENT. Tests set it (empty: none fails).
QString failingComponent();
void setFailingComponent(const QString& controlName);
void useEnvironment();
}
