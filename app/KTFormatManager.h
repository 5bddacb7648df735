#pragma once
// Turns values into the texts the user sees, and typed texts back into values: durations with
// their unit names, costs and rates with the workspace's currency, per cents, plain numbers,
// resource types and link types. The currency settings belong to the workspace (item 60);
// every change is announced to the listeners, once per update when changes are batched.

#include "app/KTSerializationItem.h"

#include "app/KTListenerListT.h"
#include <array>

#include <string>
#include <string_view>
#include <vector>

class CKTFormatManager;

// Leaves its format manager when destroyed.
class CKTFormatManagerListener
    : public CKTListenerBaseT<CKTFormatManagerListener, CKTFormatManager> {
public:
    virtual void OnFormatChanged() {}
};

class IKTFormatManager {
public:
    virtual ~IKTFormatManager() = default;
    // "%.1f %s": the value, already in the unit, and the unit's short name.
    virtual std::wstring FormatDuration(double value, int unit) const = 0;
    virtual std::wstring FormatCost(double value) const = 0;
    // The cost, "/", the unit's long name.
    virtual std::wstring FormatRate(double value, int unit) const = 0;
    // "%.0f %%".
    virtual std::wstring FormatPercent(double value) const = 0;
    virtual std::wstring FormatResourceType(int type) const = 0;
    virtual std::wstring FormatLinkType(int type) const = 0;
    virtual std::wstring FormatDate(double date) const = 0;
    virtual void AddListener(CKTFormatManagerListener* listener) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual std::wstring GetUnitName(int unit, bool shortName) const = 0;
    virtual void SetCurrencyPosition(LONG position) = 0;
    virtual LONG GetCurrencyPosition() const = 0;
    virtual void SetCurrencyDecimals(LONG count) = 0;
    virtual LONG GetCurrencyDecimals() const = 0;
    virtual void SetCurrencySymbol(const std::wstring& symbol) = 0;
    virtual std::wstring GetCurrencySymbol() const = 0;
};

class CKTFormatManager : public IKTFormatManager, public IKTSerializationItem {
public:
    static constexpr LONG kId = 60;
    // The most digits after the point the workspace properties offer; a file with more (or
    // fewer than none) is damaged.
    static constexpr LONG kMaxCurrencyDecimals = 5;

    explicit CKTFormatManager(IKTSerializationManager* manager);
    // Clears the listeners' back pointers.
    ~CKTFormatManager() override;

    std::wstring FormatDuration(double value, int unit) const override;
    std::wstring FormatCost(double value) const override;
    std::wstring FormatRate(double value, int unit) const override;
    std::wstring FormatPercent(double value) const override;
    std::wstring FormatResourceType(int type) const override;
    std::wstring FormatLinkType(int type) const override;
    std::wstring FormatDate(double date) const override;
    // "%.*f".
    std::wstring FormatNumber(double value, int decimals) const;
    void AddListener(CKTFormatManagerListener* listener) override;
    void RemoveListener(CKTFormatManagerListener* listener);
    void BeginUpdate() override;
    void EndUpdate() override;
    std::wstring GetUnitName(int unit, bool shortName) const override;
    void SetCurrencyPosition(LONG position) override;
    LONG GetCurrencyPosition() const override { return m_currencyPosition; }
    void SetCurrencyDecimals(LONG count) override;
    LONG GetCurrencyDecimals() const override { return m_currencyDecimals; }
    void SetCurrencySymbol(const std::wstring& symbol) override;
    std::wstring GetCurrencySymbol() const override { return m_currencySymbol; }

    // The way back. Each accepts what its Format counterpart writes, with or without the blank,
    // surrounding blanks, and a number alone; anything else answers false and leaves the
    // outputs alone.
    // A number, then optionally a unit by its short or long name (a long name may take an "s";
    // case is ignored); without a unit, defaultUnit.
    bool ParseDuration(std::wstring_view text, int defaultUnit, double& value, int& unit) const;
    // A number with the currency symbol before or after it, or none.
    bool ParseCost(std::wstring_view text, double& value) const;
    // A number, optionally followed by "%".
    bool ParsePercent(std::wstring_view text, double& value) const;
    // A finite decimal number and nothing else.
    bool ParseNumber(std::wstring_view text, double& value) const;
    // A link type by its name.
    bool ParseLinkType(std::wstring_view text, int& type) const;

    // Item 60: currency position and decimals (32-bit), currency symbol (string).
    void Serialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

private:
    void Notify();
    template <class T> void Change(T& field, const T& value);

    bool m_inUpdate = false;
    bool m_changed = false;
    std::array<std::wstring, 5> m_shortUnitNames;
    std::array<std::wstring, 5> m_longUnitNames;
    LONG m_currencyPosition = 3;
    LONG m_currencyDecimals = 2;
    std::wstring m_currencySymbol = L"$";
    CKTListenerListT<CKTFormatManagerListener, CKTFormatManager> m_listeners{this};
};
