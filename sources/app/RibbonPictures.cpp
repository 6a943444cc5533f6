/*
 * Maps each RibbonPicture value to a name and two compiled XPM images, a large picture and a 16 x
 * 16 one, through a table indexed by the enum's value. The three public lookups index the table
 * directly. The two bitmap makers go through Make, which gives an invalid bitmap where the table
 * holds no image or where the test filter rejects the picture. The filter is one function object
 * shared by every call and replaced only through SetRibbonPictureFilter. The table's order must
 * follow the enum's, since nothing but its length is checked.
 */
#include "app/RibbonPictures.h"

#include <utility>

// Shape tools show the same pictures as the dialogs that choose a shape kind.
#include "shape_hexagon.xpm"
#include "ribbon/hexagon_16.xpm"
#include "shape_flat_hexagon.xpm"
#include "ribbon/flat_hexagon_16.xpm"
#include "shape_rectangle.xpm"
#include "ribbon/rectangle_16.xpm"
#include "shape_rounded_rectangle.xpm"
#include "ribbon/rounded_rectangle_16.xpm"
#include "shape_circle.xpm"
#include "ribbon/circle_16.xpm"
#include "ribbon/title.xpm"
#include "ribbon/title_16.xpm"
#include "ribbon/line.xpm"
#include "ribbon/line_16.xpm"
#include "ribbon/copy.xpm"
#include "ribbon/copy_16.xpm"
#include "ribbon/paste.xpm"
#include "ribbon/paste_16.xpm"
#include "ribbon/undo.xpm"
#include "ribbon/redo.xpm"
#include "ribbon/selection.xpm"
#include "ribbon/selection_16.xpm"
#include "ribbon/delete.xpm"
#include "ribbon/delete_16.xpm"
#include "ribbon/link.xpm"
#include "ribbon/link_16.xpm"
#include "ribbon/break_link.xpm"
#include "ribbon/break_link_16.xpm"
#include "ribbon/add_note.xpm"
#include "ribbon/add_note_16.xpm"
#include "ribbon/erase_note.xpm"
#include "ribbon/erase_note_16.xpm"
#include "ribbon/properties.xpm"
#include "ribbon/properties_16.xpm"
#include "ribbon/cluster.xpm"
#include "ribbon/cluster_16.xpm"
#include "ribbon/shape_colour.xpm"
#include "ribbon/text_colour.xpm"
#include "ribbon/group.xpm"
#include "ribbon/uncluster.xpm"
#include "ribbon/ungroup.xpm"
#include "ribbon/reorganise.xpm"
#include "ribbon/straight_arrow.xpm"
#include "ribbon/stairs_arrow.xpm"
#include "ribbon/curved_arrow.xpm"
#include "ribbon/new.xpm"
#include "ribbon/new_16.xpm"
#include "ribbon/new_with_shapes.xpm"
#include "ribbon/new_with_shapes_16.xpm"
#include "ribbon/open.xpm"
#include "ribbon/open_16.xpm"
#include "ribbon/text_file.xpm"
#include "ribbon/text_file_16.xpm"
#include "ribbon/save.xpm"
#include "ribbon/save_16.xpm"
#include "ribbon/save_as.xpm"
#include "ribbon/save_as_16.xpm"
#include "ribbon/save_picture.xpm"
#include "ribbon/save_picture_16.xpm"
#include "ribbon/magnet.xpm"
#include "ribbon/magnet_16.xpm"
#include "ribbon/print.xpm"
#include "ribbon/print_16.xpm"
#include "ribbon/print_preview.xpm"
#include "ribbon/print_preview_16.xpm"
#include "ribbon/page_setup.xpm"
#include "ribbon/page_setup_16.xpm"
#include "ribbon/brainstorming.xpm"
#include "ribbon/brainstorming_16.xpm"
#include "ribbon/ask_ai.xpm"
#include "ribbon/ask_ai_16.xpm"
#include "ribbon/collapse.xpm"
#include "ribbon/collapse_16.xpm"
#include "ribbon/expand.xpm"
#include "ribbon/expand_16.xpm"
#include "ribbon/distill.xpm"
#include "ribbon/distill_16.xpm"
#include "ribbon/show_icons.xpm"
#include "ribbon/show_numbers.xpm"
#include "ribbon/parameters.xpm"
#include "ribbon/parameters_16.xpm"
#include "ribbon/full_screen.xpm"
#include "ribbon/full_screen_16.xpm"
#include "ribbon/zoom_in.xpm"
#include "ribbon/zoom_in_16.xpm"
#include "ribbon/zoom_out.xpm"
#include "ribbon/zoom_out_16.xpm"
#include "ribbon/zoom_fit.xpm"
#include "ribbon/zoom_fit_16.xpm"
#include "ribbon/panning.xpm"
#include "ribbon/panning_16.xpm"
#include "ribbon/align_left.xpm"
#include "ribbon/align_center.xpm"
#include "ribbon/align_right.xpm"
#include "ribbon/align_top.xpm"
#include "ribbon/align_middle.xpm"
#include "ribbon/align_bottom.xpm"

namespace
{

// One row per picture. Where the large picture is already 16 x 16, as for undo, redo, reorganise,
// show_icons and show_numbers, the same array stands in both image columns, so both makers build
// the same bitmap.
struct PictureData
{
    // The name the picture's file has, returned unchanged by RibbonPictureName.
    const char* name;
    // The XPM image as its array of lines, handed to the wxBitmap constructor that reads XPM data.
    const char* const* picture;
    const char* const* small; // null: never on a ribbon bar
};

// In the order of RibbonPicture.
const PictureData kPictures[] = {
    {"hexagon", shape_hexagon_xpm, ribbon_hexagon_16_xpm},
    {"flat_hexagon", shape_flat_hexagon_xpm, ribbon_flat_hexagon_16_xpm},
    {"rectangle", shape_rectangle_xpm, ribbon_rectangle_16_xpm},
    {"rounded_rectangle", shape_rounded_rectangle_xpm, ribbon_rounded_rectangle_16_xpm},
    {"circle", shape_circle_xpm, ribbon_circle_16_xpm},
    {"title", ribbon_title_xpm, ribbon_title_16_xpm},
    {"line", ribbon_line_xpm, ribbon_line_16_xpm},
    {"copy", ribbon_copy_xpm, ribbon_copy_16_xpm},
    {"paste", ribbon_paste_xpm, ribbon_paste_16_xpm},
    {"undo", ribbon_undo_xpm, ribbon_undo_xpm},
    {"redo", ribbon_redo_xpm, ribbon_redo_xpm},
    {"selection", ribbon_selection_xpm, ribbon_selection_16_xpm},
    {"delete", ribbon_delete_xpm, ribbon_delete_16_xpm},
    {"link", ribbon_link_xpm, ribbon_link_16_xpm},
    {"break_link", ribbon_break_link_xpm, ribbon_break_link_16_xpm},
    {"add_note", ribbon_add_note_xpm, ribbon_add_note_16_xpm},
    {"erase_note", ribbon_erase_note_xpm, ribbon_erase_note_16_xpm},
    {"properties", ribbon_properties_xpm, ribbon_properties_16_xpm},
    {"cluster", ribbon_cluster_xpm, ribbon_cluster_16_xpm},
    {"shape_colour", ribbon_shape_colour_xpm, nullptr},
    {"text_colour", ribbon_text_colour_xpm, nullptr},
    {"group", ribbon_group_xpm, nullptr},
    {"uncluster", ribbon_uncluster_xpm, nullptr},
    {"ungroup", ribbon_ungroup_xpm, nullptr},
    {"reorganise", ribbon_reorganise_xpm, ribbon_reorganise_xpm},
    {"straight_arrow", ribbon_straight_arrow_xpm, nullptr},
    {"stairs_arrow", ribbon_stairs_arrow_xpm, nullptr},
    {"curved_arrow", ribbon_curved_arrow_xpm, nullptr},
    {"new", ribbon_new_xpm, ribbon_new_16_xpm},
    {"new_with_shapes", ribbon_new_with_shapes_xpm, ribbon_new_with_shapes_16_xpm},
    {"open", ribbon_open_xpm, ribbon_open_16_xpm},
    {"text_file", ribbon_text_file_xpm, ribbon_text_file_16_xpm},
    {"save", ribbon_save_xpm, ribbon_save_16_xpm},
    {"save_as", ribbon_save_as_xpm, ribbon_save_as_16_xpm},
    {"save_picture", ribbon_save_picture_xpm, ribbon_save_picture_16_xpm},
    {"magnet", ribbon_magnet_xpm, ribbon_magnet_16_xpm},
    {"print", ribbon_print_xpm, ribbon_print_16_xpm},
    {"print_preview", ribbon_print_preview_xpm, ribbon_print_preview_16_xpm},
    {"page_setup", ribbon_page_setup_xpm, ribbon_page_setup_16_xpm},
    {"brainstorming", ribbon_brainstorming_xpm, ribbon_brainstorming_16_xpm},
    {"ask_ai", ribbon_ask_ai_xpm, ribbon_ask_ai_16_xpm},
    {"collapse", ribbon_collapse_xpm, ribbon_collapse_16_xpm},
    {"expand", ribbon_expand_xpm, ribbon_expand_16_xpm},
    {"distill", ribbon_distill_xpm, ribbon_distill_16_xpm},
    {"show_icons", ribbon_show_icons_xpm, ribbon_show_icons_xpm},
    {"show_numbers", ribbon_show_numbers_xpm, ribbon_show_numbers_xpm},
    {"parameters", ribbon_parameters_xpm, ribbon_parameters_16_xpm},
    {"full_screen", ribbon_full_screen_xpm, ribbon_full_screen_16_xpm},
    {"zoom_in", ribbon_zoom_in_xpm, ribbon_zoom_in_16_xpm},
    {"zoom_out", ribbon_zoom_out_xpm, ribbon_zoom_out_16_xpm},
    {"zoom_fit", ribbon_zoom_fit_xpm, ribbon_zoom_fit_16_xpm},
    {"panning", ribbon_panning_xpm, ribbon_panning_16_xpm},
    {"align_left", ribbon_align_left_xpm, nullptr},
    {"align_center", ribbon_align_center_xpm, nullptr},
    {"align_right", ribbon_align_right_xpm, nullptr},
    {"align_top", ribbon_align_top_xpm, nullptr},
    {"align_middle", ribbon_align_middle_xpm, nullptr},
    {"align_bottom", ribbon_align_bottom_xpm, nullptr},
};
// Only the count is checked: two rows swapped within the table still compile and give each value
// the other's picture and name.
static_assert(sizeof(kPictures) / sizeof(kPictures[0]) == kRibbonPictureCount,
              "one entry per picture");

// A function-local static is made on first use, so the filter exists whenever any caller reaches
// it, whatever the order in which static objects are made. It is returned by reference so that
// SetRibbonPictureFilter can replace it.
std::function<bool(RibbonPicture)>& Filter()
{
    static std::function<bool(RibbonPicture)> filter;
    return filter;
}

// Example: with a filter that returns true only for Copy, both Copy bitmaps come out invalid while
// every other picture is built as usual. ShapeColour's small bitmap is invalid with or without a
// filter, because its column is null.
wxBitmap Make(RibbonPicture which, const char* const* data)
{
    // An empty std::function tests false, so without a filter every image present is built; the
    // filter runs only when the data is not null.
    if (!data || (Filter() && Filter()(which)))
        return wxBitmap();
    return wxBitmap(data);
}

} // namespace

// which must be one of the declared values, since it indexes the table as it stands.
wxBitmap MakeRibbonPicture(RibbonPicture which)
{
    return Make(which, kPictures[int(which)].picture);
}

// Reads the small column, so it is invalid for the rows whose column is null: the colour, group,
// ungroup, uncluster, arrow and alignment pictures.
wxBitmap MakeRibbonSmallPicture(RibbonPicture which)
{
    return Make(which, kPictures[int(which)].small);
}

// The name bypasses the filter, so a test can still name a picture the filter spoiled.
wxString RibbonPictureName(RibbonPicture which)
{
    return kPictures[int(which)].name;
}

// Takes the filter by value and moves it in; an empty one lets every picture through again.
void SetRibbonPictureFilter(std::function<bool(RibbonPicture)> filter)
{
    Filter() = std::move(filter);
}
