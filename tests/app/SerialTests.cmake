# Read by ctest after the window tests of this folder have been listed: the tests that time the
# program run with no other test beside them.
set_tests_properties("PreviewThenDraw.AsShippedTheFirstF5AfterTheWindowHasStoodIsAsQuickAsTheSecond"
                     "PreviewThenDraw.AsShippedAFirstPreviewClosedWhileLoadingLeavesThePlayerBeingMade"
                     PROPERTIES RUN_SERIAL TRUE)
