/*
 * Ties the names used in scene files to the component classes and their members, with one chained
 * registration per type. The scene reader finds a type by the name given to Add, matches a
 * component's JSON keys against the names given to Field and TextField, and matches a binding's
 * method against the names given to Method. A name it cannot find refuses the whole scene, so
 * changing a string here breaks scene files that still use the old one. Registration has to run
 * before any scene that uses these types is read.
 */
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RectMask.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace platform {

// The scene names of the platform's own component types and of their fields.
void RegisterPlatformTypes(TypeRegistry& r) {
    // The string is the scene key and can differ from the member it stands for: "sprite" is
    // spritePath and "pivot" is spritePivot.
    r.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::spritePath)
        .Field("spriteRect", &SpriteRenderer::spriteRect)
        .Field("pivot", &SpriteRenderer::spritePivot)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX);
    r.Add<SortingGroup>("SortingGroup").Field("sortingOrder", &SortingGroup::sortingOrder);
    r.Add<Animator>("Animator")
        .Field("controller", &Animator::controllerPath)
        .Field("states", &Animator::stateNames)
        .Field("stateLengths", &Animator::stateLengths)
        .Field("stateFrames", &Animator::stateFrames)
        .Field("stateFrameRates", &Animator::stateFrameRates)
        .Field("stateAlphas", &Animator::stateAlphas)
        .Field("stateOffsets", &Animator::stateOffsets)
        .Field("transitions", &Animator::transitionTexts)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
    // Play and Stop are registered so that a binding in a scene can name them as its "method".
    r.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clipPath)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    r.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // There is no key for the final size, since RectSize derives it: in a parent 800 wide, anchors
    // at 0 and 1 with a sizeDelta of -20 give 780.
    r.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
    // "tcvn3Text" is registered with a setter where the other keys name a data member. The same
    // setter is also a method, so a binding can call it.
    r.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("tcvn3", &Text::isTcvn3)
        .TextField("tcvn3Text", &Text::SetTcvn3Text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("richText", &Text::richText)
        .Field("font", &Text::fontPath)
        .Field("alignment", &Text::alignment)
        .Field("sprites", &Text::spritePaths)
        .Method("SetTcvn3Text", &Text::SetTcvn3Text);
    r.Add<Image>("Image")
        .Field("sprite", &Image::spritePath)
        .Field("spriteRect", &Image::spriteRect)
        .Field("color", &Image::color)
        .Field("filled", &Image::filled)
        .Field("fillAmount", &Image::fillAmount)
        .Field("raycastTarget", &Image::raycastTarget)
        .Method("SetFillAmount", &Image::SetFillAmount);
    r.Add<RawImage>("RawImage")
        .Field("texture", &RawImage::texturePath)
        .Field("uvRect", &RawImage::uvRect)
        .Field("color", &RawImage::color);
    // With no fields registered, the reader refuses any key but "type" on this component.
    r.Add<RectMask>("RectMask");
    r.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
    r.Add<InputField>("InputField")
        .Field("text", &InputField::text)
        .Field("masked", &InputField::masked)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("limitInUtf16Units", &InputField::limitInUtf16Units)
        .Field("onEndEdit", &InputField::onEndEdit);
    // RectTransform takes referenceResolution as the parent size for direct children of a canvas
    // object that has no RectTransform itself.
    r.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform
