#include "ControlFixture.h"

#include "controls/EasyTreeView.h"
#include "controls/VstAnimationButton.h"
#include "controls/VstDualSlider.h"
#include "controls/VstImage.h"
#include "controls/VstKestuPad.h"
#include "controls/VstKestuWaveDisplay.h"
#include "controls/VstKnob.h"
#include "controls/VstLabel.h"
#include "controls/VstPageControl.h"
#include "controls/VstVectorSlider.h"
#include "support/TempFolder.h"

namespace kestu::controls {
namespace {

using DrawnControl = TControlFixture;

TEST_F(DrawnControl, BasesStartTransparentWithoutPicturesOnATenByTenBuffer)
{
    const TVstImageBuffer buffer;
    EXPECT_EQ(std::pair(buffer.Width(), buffer.Height()), std::pair(10, 10));
    auto& panel = Panel.Add<TVstPanel>();
    const auto& image = Panel.Add<TVstImage>();
    for (const TVstDrawnControl* control : std::initializer_list<const TVstDrawnControl*>{&panel, &image}) {
        EXPECT_TRUE(control->Transparent());
        EXPECT_EQ(std::pair(control->BackBuffer().Width(), control->BackBuffer().Height()), std::pair(10, 10));
    }
    EXPECT_FALSE(panel.UseBackground());
    EXPECT_EQ(panel.Background(), nullptr);
    EXPECT_EQ(panel.DesignTime_BackgroundImageFile(), "");
    EXPECT_FALSE(image.Image.BitmapIsAssigned());
    EXPECT_EQ(image.Accessible.Name, "");
}

TEST_F(DrawnControl, ATransparentControlShowsThePanelAndNeverItsSiblings)
{
    auto background = std::make_shared<TBitmap>(500, 400, Blue);
    background->SetPixel(23, 34, Green);
    Panel.SetBackground(background);
    Place<TVstImage>(10, 10).Image.SetBitmap(SolidImage(2, 2, clBlack));
    auto& inner = Place<TVstPanel>(10, 10);
    auto& label = inner.AddAt<TVstLabel>(1, 1, 8, 8);
    label.SetColor(clRed);
    EXPECT_EQ(Look(inner), TBitmap(10, 10, White));

    Panel.SetUseBackground(true);
    EXPECT_EQ(InkBounds(Look(inner), Blue), (TRect{3, 4, 4, 5}));

    label.SetTransparent(false);
    EXPECT_EQ(Look(label), TBitmap(8, 8, Red));
    label.SetTransparent(true);
    label.SetParent(&Form);
    EXPECT_EQ(Look(label), TBitmap(8, 8, Red));
}

TEST_F(DrawnControl, APanelDrawsItsLayoutPictureWhileTheFileExists)
{
    const test::TTempFolder folder;
    Panel.SetDesignTime_BackgroundImageFile(folder.Write("Layout.png", test::EncodePng(TBitmap(4, 4, Red))));
    EXPECT_EQ(Look(Panel).Pixel(3, 3), Red);
    Panel.SetDesignTime_BackgroundImageFile(folder / "Missing.png");
    EXPECT_EQ(Look(Panel).Pixel(3, 3), White);
}

TEST_F(DrawnControl, AnImageOutlivesItsSkinAndFollowsTheControlsSize)
{
    auto& image = Place<TVstImage>(10, 10);
    image.Image.SetBitmap(SolidImage(3, 3, clRed));
    image.SetWidth(0);
    EXPECT_EQ(image.BackBuffer().Width(), 10);
    image.SetWidth(30);
    EXPECT_EQ(Look(image), TBitmap(30, 10, Red));
    image.Image.SetBitmap(nullptr);
    EXPECT_EQ(Look(image), TBitmap(30, 10, White));
}

TEST_F(DrawnControl, AScreenReaderGetsTheGivenNameElseTheControlsOwn)
{
    auto& pad = Place<TVstKestuPad>(75, 45);
    pad.Name = "Pad0";
    EXPECT_EQ(pad.AccessibleName(), "Pad0");
    pad.Accessible.Name = "Pad 1";
    EXPECT_EQ(pad.AccessibleName(), "Pad 1");
}

TEST(ImageBuffer, PlacesTheTextsCentreLine)
{
    const auto ink = [](TVstAlignment alignment) {
        TVstImageBuffer buffer;
        buffer.SetSize(100, 80);
        buffer.DrawText("HEH", {}, alignment, alignment, {10, 10, 90, 60});
        return InkBounds(buffer.AsImage(), 0);
    };
    EXPECT_NEAR(ink(AlignNear).Left, 11, 1);
    EXPECT_NEAR(ink(AlignNear).Center().Y, 21, 1);
    EXPECT_NEAR(ink(AlignCenter).Center().X, 50, 1);
    EXPECT_NEAR(ink(AlignCenter).Center().Y, 35, 1);
    EXPECT_NEAR(ink(AlignFar).Right, 89, 1);
    EXPECT_NEAR(ink(AlignFar).Center().Y, 60, 1);
}

TEST_F(DrawnControl, ALabelAlignsItsCaptionAndDrawsItsOutline)
{
    auto& label = Place<TVstLabel>(60, 20);
    label.SetCaption("H");
    for (const auto& [alignment, x] :
         {std::pair{forms::taLeftJustify, 3}, {forms::taCenter, 30}, {forms::taRightJustify, 56}}) {
        label.SetAlignment(alignment);
        EXPECT_NEAR(InkBounds(Look(label), White).Center().X, x, 2);
    }
    label.SetOutline(true);
    EXPECT_EQ(InkBounds(Look(label), White), label.ClientRect());
}

TEST_F(DrawnControl, AButtonPicksItsImageByLampAndMouse)
{
    auto& button = Place<TVstAnimationButton>(40, 16);
    const auto looks = [&] {
        std::vector<TPixel> pixels;
        for (const bool isOn : {false, true}) {
            button.SetIsButtonOn(isOn);
            for (const int x : {-5, 5}) {
                MoveTo(button, {x, 5});
                pixels.push_back(Look(button).Pixel(20, 8));
            }
        }
        return pixels;
    };
    const std::vector<TPixel> plain = looks();
    EXPECT_EQ(std::set(plain.begin(), plain.end()).size(), 4U);

    button.ButtonBackground.SetBitmap(SolidImage(4, 4, clRed));
    button.ButtonOn.SetBitmap(SolidImage(4, 4, clLime));
    EXPECT_THAT(looks(), testing::ElementsAre(Red, Red, Green, Green));
    button.ButtonOffWhileMouseOver.SetBitmap(SolidImage(4, 4, clBlue));
    button.ButtonOnWhileMouseOver.SetBitmap(SolidImage(4, 4, clBlack));
    EXPECT_THAT(looks(), testing::ElementsAre(Red, Blue, Green, Black));

    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    Desktop.Click(button.ClientToScreen({5, 5}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsButtonOn());
}

TEST_F(DrawnControl, AButtonThatTheSkinGivesNoImageShowsTheSkin)
{
    Panel.SetBackground(SolidImage(500, 400, clBlue));
    Panel.SetUseBackground(true);
    EXPECT_EQ(Look(Place<TVstAnimationButton>(40, 16)), TBitmap(40, 16, Blue));
}

TEST_F(DrawnControl, ButtonsLabelsAndPagesStartOffEmptyAndOnTheirFirstPage)
{
    const auto& button = Place<TVstAnimationButton>(40, 20);
    EXPECT_FALSE(button.IsButtonOn());
    EXPECT_EQ(button.Caption(), "");
    for (const TVstBitmapReference* image :
         {&button.ButtonBackground, &button.ButtonOn, &button.ButtonOffWhileMouseOver, &button.ButtonOnWhileMouseOver})
        EXPECT_FALSE(image->BitmapIsAssigned());

    const auto& label = Place<TVstLabel>(40, 20);
    EXPECT_EQ(label.Caption(), "");
    EXPECT_FALSE(label.Outline());

    auto& pages = Place<TVstPageControl>(60, 50);
    EXPECT_EQ(pages.ActivePage(), nullptr);
    EXPECT_EQ(pages.PageCount(), 0);
    const TVstPage& page = pages.NewPage("First");
    EXPECT_EQ(pages.ActivePage(), &page);
    EXPECT_EQ(page.Name, "First");
    EXPECT_EQ(page.Color(), 255);
    EXPECT_EQ(page.Align(), forms::alClient);
    EXPECT_EQ(page.BoundsRect(), pages.ClientRect());
    EXPECT_TRUE(page.Visible());
    EXPECT_TRUE(page.Transparent());
}

TEST_F(DrawnControl, PagesComeToTheFrontByNameAndInTurn)
{
    auto& pages = Place<TVstPageControl>(50, 50);
    const auto front = [&] {
        EXPECT_EQ(pages.ControlAt({49, 49}), pages.ActivePage());
        return pages.ActivePage()->Name;
    };
    pages.ShowNextPage();
    for (const char* name : {"A", "B", "C"})
        pages.NewPage(name);
    pages.ShowPage("a");
    EXPECT_EQ(front(), "C");
    pages.ShowNextPage();
    EXPECT_EQ(front(), "A");
    pages.HideAllPages();
    pages.ShowPrevPage();
    EXPECT_EQ(front(), "C");
    pages.ShowPage("B");
    pages.DeletePage();
    EXPECT_EQ(front(), "A");
    EXPECT_EQ(pages.PageCount(), 2);

    pages.Add<TVstLabel>().SetVisible(false);
    pages.Add<TVstPage>();
    pages.Loaded();
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(front(), "C");
}

TEST_F(DrawnControl, ANewValueRepaintsItsControlOnlyOnceAndOnlyAKnobsPositionReportsIt)
{
    auto& knob = Panel.AddAt<TVstKnob>(0, 0, 40, 40);
    auto& single = Panel.AddAt<TVstVectorSlider>(50, 0, 16, 100);
    auto& range = Panel.AddAt<TVstDualSlider>(70, 0, 16, 100);
    auto& pad = Panel.AddAt<TVstKestuPad>(90, 0, 75, 45);
    auto& wave = Panel.AddAt<TVstKestuWaveDisplay>(0, 110, 200, 60);
    auto& button = Panel.AddAt<TVstAnimationButton>(170, 0, 40, 20);
    auto& label = Panel.AddAt<TVstLabel>(220, 0, 40, 20);
    const struct {
        const char* name;
        TVstGraphicControl& control;
        std::function<void()> set;
        bool reports;
    } cases[] = {
        {"knob Pos", knob, [&] { knob.SetPos(0.5f); }, true},
        {"knob AngleEnd", knob, [&] { knob.SetAngleEnd(300); }, false},
        {"knob LineWidth", knob, [&] { knob.SetLineWidth(2); }, false},
        {"knob ShowBorder", knob, [&] { knob.SetShowBorder(true); }, false},
        {"slider Pos", single, [&] { single.SetPos(0.5f); }, false},
        {"slider IndexScale", single, [&] { single.SetIndexScale(0.2f); }, false},
        {"slider SliderMode", single, [&] { single.SetSliderMode(smHorizontal); }, false},
        {"slider ColorNormal", single, [&] { single.SetColorNormal(clRed); }, false},
        {"range Pos1", range, [&] { range.SetPos1(0.25f); }, false},
        {"range Pos2", range, [&] { range.SetPos2(0.75f); }, false},
        {"range LowPos", range, [&] { range.SetLowPos(0.1f); }, false},
        {"range HighPos", range, [&] { range.SetHighPos(0.9f); }, false},
        {"pad PadState", pad, [&] { pad.SetPadState(psSelected); }, false},
        {"pad Triggered", pad, [&] { pad.SetTriggered(true); }, false},
        {"pad Caption", pad, [&] { pad.SetCaption("KICK"); }, false},
        {"pad Mute", pad, [&] { pad.SetMute(true); }, false},
        {"pad Solo", pad, [&] { pad.SetSolo(true); }, false},
        {"pad IsLocked", pad, [&] { pad.SetIsLocked(true); }, false},
        {"pad Cut", pad, [&] { pad.SetCut(2); }, false},
        {"pad CutBy", pad, [&] { pad.SetCutBy(3); }, false},
        {"wave ZoomLevel", wave, [&] { wave.SetZoomLevel(2); }, false},
        {"wave OffSet", wave, [&] { wave.SetOffSet(0.5f); }, false},
        {"wave VertGain", wave, [&] { wave.SetVertGain(2); }, false},
        {"wave ColorWave", wave, [&] { wave.SetColorWave(clBlue); }, false},
        {"wave ColorStartPoint", wave, [&] { wave.SetColorStartPoint(clRed); }, false},
        {"wave AmpEnvOpacity", wave, [&] { wave.SetAmpEnvOpacity(50); }, false},
        {"wave ShowCopyBitmap", wave, [&] { wave.SetShowCopyBitmap(true); }, false},
        {"button IsButtonOn", button, [&] { button.SetIsButtonOn(true); }, false},
        {"button Caption", button, [&] { button.SetCaption("Menu"); }, false},
        {"label Caption", label, [&] { label.SetCaption("Info"); }, false},
        {"label Alignment", label, [&] { label.SetAlignment(forms::taCenter); }, false},
    };
    for (const auto& [name, control, set, reports] : cases) {
        int changes = 0;
        control.OnChange = [&] { ++changes; };
        for (const bool isNew : {true, false}) {
            Window().Pixels();
            Window().Blits.clear();
            set();
            Window().Pixels();
            if (isNew)
                EXPECT_THAT(Window().Blits, testing::ElementsAre(control.BoundsRect())) << name;
            else
                EXPECT_THAT(Window().Blits, testing::IsEmpty()) << name << " again";
        }
        EXPECT_EQ(changes, reports ? 1 : 0) << name;
        control.OnChange = nullptr;
    }
}

TEST_F(DrawnControl, EachControlMayBeDestroyedByItsOwnHandlers)
{
    using TOwned = std::unique_ptr<forms::TControl>;
    const std::vector<float> frames(100);
    const std::function<TOwned()> makers[] = {[] { return std::make_unique<TVstKnob>(); },
                                              [] { return std::make_unique<TVstVectorSlider>(); },
                                              [] { return std::make_unique<TVstDualSlider>(); },
                                              [] { return std::make_unique<TVstKestuPad>(); },
                                              [&] {
                                                  auto wave = std::make_unique<TVstKestuWaveDisplay>();
                                                  wave->Sample.Loaded = true;
                                                  wave->Sample.SampleFrames = 100;
                                                  wave->Sample.Left = frames;
                                                  return wave;
                                              },
                                              [] {
                                                  auto tree = std::make_unique<TEasyTreeView>();
                                                  tree->CreateRootNode();
                                                  return tree;
                                              }};
    for (const auto& make : makers) {
        for (const auto event :
             {&forms::TControl::OnMouseDown, &forms::TControl::OnMouseMove, &forms::TControl::OnMouseUp}) {
            TOwned control = make();
            control->SetParent(&Panel);
            control->SetBounds(0, 0, 50, 50);
            MoveTo(Panel, {10, 10});
            (*control).*event = [&](const TMouseEvent&) { control.reset(); };
            Desktop.PressButton();
            MoveBy(0, -5);
            Release();
            EXPECT_EQ(control, nullptr);
        }
    }
}

} // namespace
} // namespace kestu::controls
