#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>
#include "core/AppError.h"
#include "ui/controls/ControlCollection.h"
#include "ui/controls/CloneSettings.h"
#include "ui/controls/ComponentFactory.h"

// What the window's control clearing needs of any control array.
class ControlArrayBase {
public:
    ControlArrayBase(QString name, ControlCollection* owner) : m_name(std::move(name)), m_owner(owner) {}
    virtual ~ControlArrayBase() = default;
    ControlArrayBase(const ControlArrayBase&) = delete;  // the window's collection points at it
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

    const QString& name() const { return m_name; }
    virtual bool exists(int index) const = 0;
    virtual QWidget* widget(int index) const = 0;
    // Unloads a run-time element: hidden at once, destroyed once the event that asked has returned.
    virtual void unload(int index) = 0;
    virtual std::vector<int> indices() const = 0;

    static AppError noElement(int index) {
        return AppError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

protected:
    QString m_name;
    ControlCollection* m_owner;
};

// A control array of a window. Element 0 is the hidden design-time template; load(i)
// makes element i as a clone that takes the template's current settings, in the template's
// container and hidden. The load hook connects each new element's events to the window.
template <typename T>
class ControlArray : public ControlArrayBase {
public:
    using LoadHook = std::function<void(T* element, int index)>;

    ControlArray(const QString& name, ControlCollection* owner) : ControlArrayBase(name, owner) {}

    void onLoad(LoadHook hook) { m_onLoad = std::move(hook); }

    // Makes `tpl` element 0 (the window's design).
    T* setTemplate(T* tpl) {
        ComponentFactory::require(m_name);
        tpl->setObjectName(m_name);
        tpl->setProperty("Index", 0);
        tpl->hide();
        m_elements[0] = tpl;
        if (m_owner) m_owner->added(this, 0, tpl);
        if (m_onLoad) m_onLoad(tpl, 0);
        return tpl;
    }

    T* load(int index) {
        T* tpl = at(0);
        if (!tpl) throw noElement(0);
        if (index < 0) throw noElement(index);
        if (at(index)) throw AppError(360, QStringLiteral("Object already loaded"));
        T* w = new T(tpl->parentWidget());
        CloneSettings::copy(*tpl, *w);
        if constexpr (requires(T& a, const T& b) { a.copySettingsFrom(b); }) w->copySettingsFrom(*tpl);
        w->setObjectName(m_name);
        w->setProperty("Index", index);
        w->hide();
        m_elements[index] = w;
        if (m_owner) m_owner->added(this, index, w);
        if (m_onLoad) m_onLoad(w, index);
        return w;
    }

    // Element `index`, or null when it is not loaded.
    T* at(int index) const {
        auto it = m_elements.find(index);
        return it == m_elements.end() ? nullptr : it->second.data();
    }
    // Element `index`; error 340 when it is not loaded.
    T* operator()(int index) const {
        T* w = at(index);
        if (!w) throw noElement(index);
        return w;
    }

    bool exists(int index) const override { return at(index) != nullptr; }
    QWidget* widget(int index) const override { return at(index); }

    void unload(int index) override {
        T* w = at(index);
        if (!w) throw noElement(index);
        if (index == 0) throw AppError(362, QStringLiteral("Can't unload controls created at design time"));
        m_elements.erase(index);
        if (m_owner) m_owner->removed(this, index);
        w->hide();
        w->deleteLater();
    }

    std::vector<int> indices() const override {
        std::vector<int> out;
        for (const auto& [i, w] : m_elements)
            if (w) out.push_back(i);
        return out;
    }
    // The highest loaded index; -1 when nothing is loaded.
    int ubound() const {
        const auto idx = indices();
        return idx.empty() ? -1 : idx.back();
    }
    int UBound() const { return ubound(); }
    // Elements loaded, the template included.
    int count() const { return static_cast<int>(indices().size()); }

private:
    std::map<int, QPointer<T>> m_elements;
    LoadHook m_onLoad;
};
