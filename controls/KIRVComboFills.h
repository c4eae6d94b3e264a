#pragma once
// The framework's standard lists put into a KIRVComboBox: the telephone countries (item data the device's
// country code) and the IP phone types (item data 0 to 3, 0 "Disabled"). Each fill selects what its list
// says to select; the box's click event stays as it was, so a page that fills before it binds starts nothing.

class KIRVComboBox;

void FillCountryCombo(KIRVComboBox& combo);
void FillIPPhoneTypeCombo(KIRVComboBox& combo);
