#pragma once
// The command ids of menus, buttons, the view's command table, undo names and drawing tools,
// each named once after its string-table row (cmd_page_new → cid_page_new; a tool after the row
// of its tooltip, a menu-only command after its menu entry). The values are the ones the menus,
// the saved settings and the tests have always used. Ranges that one handler serves are named by
// their first and last ids.

// clang-format off

// The document window and the window list (the frame and the document manager)
constexpr int cid_window_new = 8193;  // "New Window"
constexpr int cid_window_close = 8194;  // "Close Window"
constexpr int cid_window_first = 8195;  // the first id a listed window gets
constexpr int cid_window_last = 8214;  // the last id a listed window gets
constexpr int cid_window_range_end = 8215;  // one past the window list

// Panels, toolbar and status bar the frame shows and hides (cid_panel_first ... cid_panel_last)
constexpr int cid_panel_first = 8216;  // the first id of the frame's show-and-hide range
constexpr int cid_view_panes_tool = 8217;  // "Material" panel
constexpr int cid_view_panes_pages = 8221;  // "Page" pane
constexpr int cid_view_panes_timeline = 8222;  // "Timeline"
constexpr int cid_view_panes_information = 8223;  // "Property & Library" column
constexpr int cid_view_toolbar = 8226;  // "Toolbar"
constexpr int cid_view_statusbar = 8227;  // "Status Bar"
constexpr int cid_panel_last = 8250;  // the last id of the frame's show-and-hide range

// Magnification and zoom of the stage
constexpr int cid_magnify_first = 8228;  // the first fixed-zoom id (no menu entry)
constexpr int cid_view_magnify12 = 8229;  // "1/8"
constexpr int cid_view_magnify25 = 8230;  // "1/4"
constexpr int cid_view_magnify50 = 8231;  // "1/2"
constexpr int cid_view_magnify100 = 8232;  // "No Scale"
constexpr int cid_view_magnify200 = 8233;  // "2 x"
constexpr int cid_view_magnify400 = 8234;  // "4 x"
constexpr int cid_view_magnify800 = 8235;  // "8 x"
constexpr int cid_magnify_last = 8236;  // the last fixed-zoom id (no menu entry)
constexpr int cid_view_magnify_fit = 8237;  // "Fit to Window"
constexpr int cid_zoomout = 8238;  // tt_zoomout "Zoom Out"
constexpr int cid_zoomin = 8239;  // tt_zoomin "Zoom In"

// Mask views (also the view's status ids of the two switches)
constexpr int cid_view_mv_masked = 8240;  // "View Masked Part"
constexpr int cid_view_mv_mask_edge = 8241;  // "View Mask Edge"

// Timeline folders and zoom
constexpr int cid_item_newfolder = 8242;  // cmd_item_newfolder "New Folder"
constexpr int cid_tl_folders_open_all = 8243;  // opens every folder of the timeline
constexpr int cid_tl_folders_close_all = 8244;  // closes every folder of the timeline
constexpr int cid_tl_zoomout = 8245;  // tt_tl_zoomout "Zoom Out Timeline"
constexpr int cid_tl_zoomin = 8246;  // tt_tl_zoomin "Zoom In Timeline"

// Window size and grid
constexpr int cid_main_panel_normal = 8247;  // tt_main_panel_normal "Return to Normal View"
constexpr int cid_main_panel_large = 8248;  // tt_main_panel_large "Use Enlarged View"
constexpr int cid_grid_disp = 8249;  // tt_grid_disp "Show Grid"
constexpr int cid_grid_snap = 8395;  // tt_grid_snap "Snap to Grid"
constexpr int cid_grid_setting = 8396;  // "Grid Display Settings..."

// Flip-animation controls
constexpr int cid_flipbook_head = 8251;  // tt_flipbook_head "Head"
constexpr int cid_flipbook_prev = 8252;  // tt_flipbook_prev "Prev"
constexpr int cid_flipbook_next = 8253;  // tt_flipbook_next "Next"
constexpr int cid_flipbook_tail = 8254;  // tt_flipbook_tail "Tail"
constexpr int cid_flipbook_jump = 8255;  // tt_flipbook_jump "Jump" (the jump box)
constexpr int cid_flipbook_play = 8256;  // tt_flipbook_play "Play"
constexpr int cid_flipbook_pause = 8257;  // tt_flipbook_pause "Pause"

// File menu and application commands
constexpr int cid_doc_new = 8259;  // tt_doc_new "New"
constexpr int cid_file_load_component = 8260;  // cmd_file_load_component "Load Component"
constexpr int cid_digicam_album = 8261;  // "Photo Wizard..."
constexpr int cid_build_tags = 8262;  // "HTML Source..."
constexpr int cid_disp_startup = 8263;  // "Show Startup Menu..."
constexpr int cid_goback_home = 8267;  // cmd_goback_home "Back to editing the document"
constexpr int cid_jump_top_page = 8397;  // "Go to Quillo3 Web Page"
constexpr int cid_jump_sharvo_page = 8399;  // "Go to Sharvo Web Page"
constexpr int cid_check_latest_release = 8400;  // "Check the Latest Updates for the Software"
constexpr int cid_open_readme = 8401;  // "Important Quillo3 Information"

// Library
constexpr int cid_movieclip_new = 8269;  // cmd_movieclip_new "New Movie Clip"
constexpr int cid_drawingpad_new = 8271;  // cmd_drawingpad_new "New Drawing Pad"
constexpr int cid_flipbook_new = 8273;  // cmd_flipbook_new "New Flip Animation"
constexpr int cid_library_delete = 8275;  // cmd_library_delete "Delete Library"
constexpr int cid_library_save = 8276;  // "Save as Component..."
constexpr int cid_library_new = 8277;  // cmd_library_new "New Library"

// Pages
constexpr int cid_page_new = 8279;  // cmd_page_new "New Page"
constexpr int cid_page_delete = 8280;  // cmd_page_delete "Delete Page"
constexpr int cid_page_save = 8281;  // "Save As Component..."
constexpr int cid_page_delete_background = 8282;  // cmd_page_delete_background "Remove Background"
constexpr int cid_page_move_next = 8283;  // cmd_page_move_next "Move to next page"
constexpr int cid_page_move_prior = 8284;  // cmd_page_move_prior "Move to previous page"
constexpr int cid_page_goto_next = 8285;  // "Go to Next Page"
constexpr int cid_page_goto_prior = 8286;  // "Go to Previous Page"
constexpr int cid_page_edit_script = 8288;  // cmd_page_edit_script "Apply Interaction to Page"
constexpr int cid_page_replace = 8391;  // cmd_page_replace "Replace Pages"
constexpr int cid_change_current_page = 8392;  // selects the page of the event's extra value
constexpr int cid_prescene = 8394;  // the pre-scene image (undo name cmd_page_new "New Page")

// New items (cid_item_new_first ... cid_item_new_last share one handler)
constexpr int cid_item_new_first = 8290;  // the first id of the new-shape range (no menu entry)
constexpr int cid_item_newrect = 8291;  // cmd_item_newrect "New Rectangle"
constexpr int cid_item_newcircle = 8292;  // cmd_item_newcircle "New Circle"
constexpr int cid_item_regpolygon = 8293;  // cmd_item_regpolygon "New Polygon"
constexpr int cid_item_starpolygon = 8294;  // cmd_item_starpolygon "New Star"
constexpr int cid_item_newline = 8295;  // cmd_item_newline "New Line"
constexpr int cid_itemde_newmc = 8296;  // cmd_itemde_newmc "debug_item_newmc"
constexpr int cid_item_new_last = 8297;  // the last id of the new-shape range (no menu entry)
constexpr int cid_item_newtext = 8298;  // cmd_item_newtext "New Texts"
constexpr int cid_item_newimage = 8299;  // "Image..."
constexpr int cid_item_newsound = 8300;  // cmd_item_newsound "Load Sound"
constexpr int cid_item_newvideo = 8301;  // cmd_item_newvideo "Load Video"
constexpr int cid_item_newpencil = 8302;  // cmd_item_newpencil "New Pencil"
constexpr int cid_item_newpen = 8303;  // cmd_item_newpen "New Pen"
constexpr int cid_item_newatena = 8304;  // cmd_item_newatena "New Atena Item"
constexpr int cid_item_newmessage = 8305;  // cmd_item_newmessage "New Message Item"
constexpr int cid_add_item = 8364;  // tt_add_item "Add Item"
constexpr int cid_insert_parts = 8387;  // inserts a material part

// Item operations
constexpr int cid_item_delete = 8306;  // cmd_item_delete "Delete Item"
constexpr int cid_item_tie = 8307;  // cmd_item_tie "Group Items"
constexpr int cid_item_untie = 8308;  // cmd_item_untie "Ungroup"
constexpr int cid_item_makemask = 8310;  // cmd_item_makemask "Convert to Mask Item"
constexpr int cid_item_edit_script = 8311;  // cmd_item_edit_script "Apply Interaction to Item"
constexpr int cid_item_edit_text = 8312;  // cmd_item_edit_text "Change Texts"
constexpr int cid_item_edit_dyntext = 8313;  // cmd_item_edit_dyntext "Change item setting"
constexpr int cid_item_resize_first = 8314;  // the first id of the resize range (no menu entry)
constexpr int cid_item_resize_restore = 8315;  // cmd_item_resize_restore "Restore to Original Size"
constexpr int cid_item_resize_last = 8316;  // the last id of the resize range (no menu entry)
constexpr int cid_item_position_first = 8317;  // the first id of the position range (no menu entry)
constexpr int cid_item_position_left = 8318;  // cmd_item_position_left "Left End"
constexpr int cid_item_position_hcenter = 8319;  // cmd_item_position_hcenter "Center (horizontal)"
constexpr int cid_item_position_right = 8320;  // cmd_item_position_right "Right End"
constexpr int cid_item_position_top = 8321;  // cmd_item_position_top "Top"
constexpr int cid_item_position_vcenter = 8322;  // cmd_item_position_vcenter "Center (vertical)"
constexpr int cid_item_position_bottom = 8323;  // cmd_item_position_bottom "Bottom"
constexpr int cid_item_position_vcenter_page = 8324;  // cmd_item_position_vcenter_page "Center of the Page (vertical)"
constexpr int cid_item_position_hcenter_page = 8325;  // cmd_item_position_hcenter_page "Center of the Page (horizontal)"
constexpr int cid_item_position_heqspace = 8326;  // cmd_item_position_heqspace "Equal Spacing (horizontal)"
constexpr int cid_item_position_veqspace = 8327;  // cmd_item_position_veqspace "Equal Spacing (vertical)"
constexpr int cid_item_position_last = 8328;  // the last id of the position range (no menu entry)
constexpr int cid_item_priority_first = 8330;  // the first id of the stacking range (no menu entry)
constexpr int cid_item_priority_head = 8331;  // cmd_item_priority_head "Bring to Front"
constexpr int cid_item_priority_front = 8332;  // cmd_item_priority_front "Bring Forward"
constexpr int cid_item_priority_back = 8333;  // cmd_item_priority_back "Send Backward"
constexpr int cid_item_priority_tail = 8334;  // cmd_item_priority_tail "Send Back"
constexpr int cid_item_priority_last = 8335;  // the last id of the stacking range (no menu entry)
constexpr int cid_item_priority_continuous = 8336;  // cmd_item_priority_continuous "Apply Sequential Overlay"
constexpr int cid_item_priority_invert = 8337;  // cmd_item_priority_invert "Invert Overlay"

// Animations
constexpr int cid_item_de = 8339;  // tt_item_de "Animation"
constexpr int cid_itemde_straightmove = 8341;  // cmd_itemde_straightmove "Add Animation - Move Linearly"
constexpr int cid_itemde_fadein = 8342;  // cmd_itemde_fadein "Add Animation - Fade In"
constexpr int cid_itemde_fadeout = 8343;  // cmd_itemde_fadeout "Add Animation - Fade Out"
constexpr int cid_itemde_special = 8344;  // cmd_itemde_special "Add Animation - Special Effect"
constexpr int cid_change_animation = 8345;  // tt_change_animation (the property panel's animation list)
constexpr int cid_select_animation = 8375;  // "Properties" of an animation entry
constexpr int cid_delete_animation = 8376;  // "Remove" of an animation entry

// Drawing tools: the view's status cid_draw_tool holds one of cid_tool_select_object ...

// cid_tool_starpolygon; cid_draw_tool ... cid_draw_last share one handler
constexpr int cid_draw_tool = 8347;  // the drawing tool (a status id, and the first id of the tool range)
constexpr int cid_tool_select_object = 8348;  // rs_select_object_short "Select"
constexpr int cid_tool_text = 8349;  // rs_itemtype_text "Text"
constexpr int cid_tool_rect = 8350;  // rs_itemtype_rect "Rectangle"
constexpr int cid_tool_oval = 8351;  // rs_itemtype_oval "Circle"
constexpr int cid_tool_pencil = 8352;  // rs_itemtype_pencil "Pencil"
constexpr int cid_tool_line = 8353;  // rs_itemtype_line "Line"
constexpr int cid_tool_pen = 8354;  // rs_itemtype_pen "Pen"
constexpr int cid_tool_direct_select_object = 8355;  // rs_direct_select_object_short "Direct Select"
constexpr int cid_tool_point_switch_object = 8356;  // rs_point_switch_object_short "Convert Anchor Point"
constexpr int cid_tool_bucket = 8357;  // rs_itemtype_bucket "Paint Bucket"
constexpr int cid_tool_eyedropper = 8358;  // rs_itemtype_eyedropper "Eyedropper"
constexpr int cid_tool_regpolygon = 8359;  // rs_itemtype_regpolygon "Polygon"
constexpr int cid_tool_starpolygon = 8360;  // rs_itemtype_starpolygon "Star"
constexpr int cid_draw_last = 8361;  // the last id of the tool range (no tool)
constexpr int cid_drawmode_continuous = 8362;  // rs_drawmode_continuous "Draw Repeat"
constexpr int cid_drawmode_show_tool = 8363;  // asks which tool options to show
constexpr int cid_mode_document = 8388;  // asks what is being edited

// Previews, publishing and export
constexpr int cid_swf_preview = 8366;  // tt_swf_preview "Preview"
constexpr int cid_swf_pagepreview = 8367;  // tt_swf_pagepreview "Page Preview"
constexpr int cid_swf_clippreview = 8368;  // tt_swf_clippreview "Clip Preview"
constexpr int cid_drawingpad_preview = 8369;  // "Preview" of a drawing pad
constexpr int cid_flipbook_preview = 8370;  // "Preview" of a flip animation
constexpr int cid_swf_publish = 8371;  // tt_swf_publish "Publish"
constexpr int cid_swf_convert = 8372;  // "Export to video..."
constexpr int cid_sharvo = 8374;  // tt_sharvo "Post to Sharvo"

// Commands without a menu entry (undo names only)
constexpr int cid_nomenu_change_properties = 8378;  // cmd_nomenu_change_properties "Change Property"
constexpr int cid_nomenu_change_timeline = 8379;  // cmd_nomenu_change_timeline "Set Timeline"
constexpr int cid_nomenu_change_timeline_order = 8380;  // cmd_nomenu_change_timeline_order "Change Item Order"
constexpr int cid_nomenu_paste_library = 8381;  // cmd_nomenu_paste_library "Paste Library Object"
constexpr int cid_nomenu_paste_page = 8382;  // cmd_nomenu_paste_page "Paste Page"
constexpr int cid_nomenu_paste_item = 8383;  // cmd_nomenu_paste_item "Paste Item"
constexpr int cid_nomenu_paste_effect = 8384;  // cmd_nomenu_paste_effect "Paste Effect"
constexpr int cid_nomenu_modify_by_mouse = 8385;  // cmd_nomenu_modify_by_mouse "Change Size and Angle"
constexpr int cid_nomenu_variables = 8386;  // cmd_nomenu_variables "Set Variables"
constexpr int cid_nomenu_fine_tune_item = 8389;  // cmd_nomenu_fine_tune_item "Fine Adjust Item"
constexpr int cid_copy_item = 8390;  // cmd_copy_item "Copy Item"
constexpr int cid_submit_properties = 8393;  // tt_submit_properties "Apply Property"
// clang-format on
