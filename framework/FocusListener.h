#pragma once
// Told when a control window receives the focus, with the id its owner gave.

class IVNFocusListener {
public:
    virtual ~IVNFocusListener() = default;
    virtual void OnFocus(int id) = 0;
};
