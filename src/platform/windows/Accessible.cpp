/*
 * Describes a window to accessibility clients through one COM object, with the window's controls
 * as its numbered children. Nothing about the controls is stored: a query that needs them calls
 * the supplied function again, and the caption and client area are asked of the window system each
 * time, so answers follow the present state. Queries by child number go through one lookup, which
 * turns the number into a name and a place, or into nothing. Places are kept relative to the
 * client area and moved to the screen just before they are handed out.
 */
#include "platform/windows/Accessible.h"

#include "platform/window/WindowSystem.h"

namespace kestu::platform {
namespace {

class TWindowAccessible final : public TComObject<IAccessible, IDispatch> {
public:
    TWindowAccessible(HWND window, std::function<std::vector<TAccessibleItem>()> items)
        : fWindow(window), fItems(std::move(items))
    {}

    // The window itself is not counted. With a count of 3, the valid child numbers are 0 to 3.
    STDMETHODIMP get_accChildCount(LONG* count) override
    {
        *count = static_cast<LONG>(fItems().size());
        return S_OK;
    }

    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override
    {
        *object = nullptr;
        // S_FALSE with a null object means that the child exists but has no object of its own, so
        // the client goes on asking this one with the child's number.
        return ItemOf(child) ? S_FALSE : E_INVALIDARG;
    }

    STDMETHODIMP get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        // The parent is the system's own object for the same window, frame included, not the
        // object of another window.
        return AccessibleObjectFromWindow(fWindow, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    }

    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override
    {
        const auto item = ItemOf(child);
        *name = item && !item->Name.empty() ? SysAllocString(Widen(item->Name).c_str()) : nullptr;
        // A bad child number, an empty name and a failed allocation all end here as a null string
        // with S_FALSE.
        return *name ? S_OK : S_FALSE;
    }

    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        const auto item = ItemOf(child);
        // With the client area at (100, 50) on the screen, an item at (10, 20) is reported at
        // (110, 70). A bad child number gives an empty place along with the error.
        const TRect place = item ? item->Bounds.Moved(ClientOnScreen().TopLeft()) : TRect{};
        *left = place.Left;
        *top = place.Top;
        *width = place.Width();
        *height = place.Height();
        return item ? S_OK : E_INVALIDARG;
    }

    STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        // The variant stays VT_EMPTY when the point is outside the client area, which goes with
        // S_FALSE.
        VariantInit(child);
        const TRect client = ClientOnScreen();
        if (!client.Contains({x, y}))
            return S_FALSE;
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        const auto items = fItems();
        // The loop does not stop at the first hit, so the last item that contains the point wins.
        // If the items at index 0 and 2 overlap there, the answer is child 3. With no hit the
        // answer stays the window itself.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Bounds.Moved(client.TopLeft()).Contains({x, y}))
                child->lVal = static_cast<LONG>(i + 1);
        return S_OK;
    }

    STDMETHODIMP get_accValue(VARIANT, BSTR* value) override { return NotTold(value); }
    STDMETHODIMP get_accDescription(VARIANT, BSTR* description) override { return NotTold(description); }
    STDMETHODIMP get_accRole(VARIANT, VARIANT* role) override { return NotTold(role); }
    STDMETHODIMP get_accState(VARIANT, VARIANT* state) override { return NotTold(state); }
    STDMETHODIMP get_accHelp(VARIANT, BSTR* help) override { return NotTold(help); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override { return NotTold(file, topic); }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return NotTold(shortcut); }
    STDMETHODIMP get_accFocus(VARIANT* child) override { return NotTold(child); }
    STDMETHODIMP get_accSelection(VARIANT* children) override { return NotTold(children); }
    STDMETHODIMP get_accDefaultAction(VARIANT, BSTR* action) override { return NotTold(action); }
    STDMETHODIMP accNavigate(LONG, VARIANT, VARIANT* end) override { return NotTold(end); }
    STDMETHODIMP accSelect(LONG, VARIANT) override { return NotTold(); }
    STDMETHODIMP accDoDefaultAction(VARIANT) override { return NotTold(); }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return NotTold(); }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return NotTold(); }

    // No type information is offered, in keeping with GetTypeInfo and Invoke, which refuse their
    // calls.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override { return NotTold(info); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return NotTold();
    }

private:
    // Sets each output to its zero value before refusing: a null pointer, a 0, or a variant that
    // is VT_EMPTY. A client that ignores the result then finds no stale value to use or free. With
    // no arguments it only returns the error.
    template <class... TOutputs>
    static HRESULT NotTold(TOutputs*... outputs)
    {
        ((*outputs = TOutputs{}), ...);
        return DISP_E_MEMBERNOTFOUND;
    }

    TWindowHandle Handle() const { return reinterpret_cast<TWindowHandle>(fWindow); }
    // When the window system has no client area to give, the empty rectangle stands in for it.
    TRect ClientOnScreen() const { return NativeWindowSystem().ClientRectOf(Handle()).value_or(TRect{}); }

    /// Child 0 is the window itself.
    std::optional<TAccessibleItem> ItemOf(const VARIANT& child) const
    {
        // The type is tested first because lVal is one member of a union and means nothing for
        // other types. Refusing negative numbers also keeps the later conversion to an unsigned
        // index from wrapping.
        if (child.vt != VT_I4 || child.lVal < 0)
            return std::nullopt;
        if (child.lVal == CHILDID_SELF) {
            const TRect client = ClientOnScreen();
            // The bounds are moved to start at (0, 0), like those of the controls, since
            // accLocation adds the screen position again. A client area from (100, 50) to (500,
            // 350) becomes (0, 0) to (400, 300).
            return TAccessibleItem{NativeWindowSystem().CaptionOf(Handle()), client.Moved(-client.TopLeft())};
        }
        const auto items = fItems();
        const auto index = static_cast<std::size_t>(child.lVal - 1);
        // With 3 items, child 3 is index 2 and is found, while child 4 is index 3 and is not. The
        // item is returned as a copy, because the list ends with this call.
        return index < items.size() ? std::optional(items[index]) : std::nullopt;
    }

    // Not owned: the object is counted by its clients' references and may outlive the window.
    HWND fWindow;
    // Child numbers are positions in the list this returns, so a number means the same control
    // only while the order stays the same.
    std::function<std::vector<TAccessibleItem>()> fItems;
};

} // namespace

TComPtr<IAccessible> MakeAccessible(HWND window, std::function<std::vector<TAccessibleItem>()> items)
{
    return TComPtr<IAccessible>(new TWindowAccessible(window, std::move(items)));
}

} // namespace kestu::platform
