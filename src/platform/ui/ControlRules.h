#pragma once
// How a control is locked and unlocked as a whole screen is switched between editable and
// locked: plain and data edits become read-only (and stay enabled), other editors, buttons,
// check boxes, radio groups, date edits, lookup combos and grids are disabled; any other
// control keeps its state.

class QWidget;

enum class LockRule { ReadOnly, Enabled, Untouched };

LockRule LockRuleOf(const QWidget* control);

// A control can state its rule with the dynamic property "lockRule" ("readonly", "enabled",
// "untouched"), which wins over its class.
void SetLockRule(QWidget* control, LockRule rule);

// Applies enable to one control by its rule.
void ApplyLock(QWidget* control, bool enable);

// Walks the direct controls of container in order, each container depth first, then applies
// the control's rule. Composite controls (grids, radio groups, combo boxes, date edits) are
// not walked into.
void SetControlsEnabled(QWidget* container, bool enable);

// True for a control that is walked into by SetControlsEnabled.
bool IsControlContainer(const QWidget* control);
